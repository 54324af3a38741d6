// in_order_test.cpp: work shared out in batches comes back whole and in order, on any number of jobs, with
// no more read ahead than the jobs' window allows.
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "in_order.h"

namespace kvx::tool {
namespace {

struct Counter {
  int done = 0;
};

TEST(RunInOrderTest, ResultsComeBackWholeAndInOrderWithBoundedReading) {
  struct Case {
    const char* name;
    int items;
    unsigned jobs;
    std::size_t aheadPerJob;
  };
  for (const Case& c : std::vector<Case>{{"None", 0, 4, 32},
                                         {"FewerThanABatch", 3, 8, 32},
                                         {"OneJob", 1000, 1, 32},
                                         {"ManyJobs", 5000, 8, 32},
                                         {"BatchesOfOne", 700, 3, 1}}) {
    SCOPED_TRACE(c.name);
    int read = 0;
    std::size_t mostAhead = 0;
    std::atomic<std::size_t> taken{0};
    std::atomic<int> workers{0};
    std::vector<int> results;
    RunInOrder<int, int, Counter>(
        [&]() -> std::optional<int> {
          if (read == c.items) return std::nullopt;
          mostAhead = std::max(mostAhead, static_cast<std::size_t>(read) - taken.load());
          return read++;
        },
        static_cast<std::size_t>(c.items), c.jobs,
        [&] {
          ++workers;
          return std::make_unique<Counter>();
        },
        [](Counter& counter, const int& item) {
          ++counter.done;
          return item * 2;
        },
        [&](const int& result) {
          results.push_back(result);
          ++taken;
        },
        nullptr, c.aheadPerJob);
    ASSERT_EQ(results.size(), static_cast<std::size_t>(c.items));
    for (int k = 0; k < c.items; ++k) ASSERT_EQ(results[static_cast<std::size_t>(k)], 2 * k) << "item " << k;
    EXPECT_EQ(workers.load(), static_cast<int>(c.jobs));
    // Read ahead of what was taken: the window (two batches at the least), and the batch being read.
    const std::size_t batch = std::max<std::size_t>(1, c.aheadPerJob / 4);
    EXPECT_LE(mostAhead, c.aheadPerJob * c.jobs + 2 * batch);
  }
}

}  // namespace
}  // namespace kvx::tool

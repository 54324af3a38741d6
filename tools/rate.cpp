// rate.cpp: the puzzles shared out to worker threads, the results taken back in order.
#include "rate.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

namespace kvx::tool {

namespace {

using Clock = std::chrono::steady_clock;

// A run shorter than this shows no progress, and the line changes no more often than this.
constexpr auto kProgressAfter = std::chrono::seconds(1);
constexpr auto kProgressEvery = std::chrono::milliseconds(250);

void ShowProgress(std::ostream& out, std::size_t done, std::size_t total, double seconds) {
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0;
  char line[128];
  std::snprintf(line, sizeof line, "\r%zu of %zu puzzles, %.0f a second, %.0f s left ", done, total, rate,
                left);
  out << line << std::flush;
}

}  // namespace

void RateAll(const std::vector<PuzzleInput>& puzzles, const SolveOptions& options, unsigned jobs,
             const std::function<void(const SolveResult&)>& take, std::ostream* progress) {
  const std::size_t total = puzzles.size();
  jobs = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(std::max<std::size_t>(total, 1))));
  // Filled as the puzzles are solved, emptied as they are taken: a pointer each, for collections by the
  // million.
  std::vector<std::unique_ptr<SolveResult>> results(total);
  std::mutex mutex;
  std::condition_variable solved;
  std::atomic<std::size_t> next{0};
  std::size_t awaited = 0;  // under the mutex: the result the caller waits for

  const auto solveNext = [&] {
    const std::size_t k = next++;
    if (k >= total) return false;
    auto result = std::make_unique<SolveResult>();
    try {
      *result = SolveInMemory(options, puzzles[k]);
    } catch (const std::exception& failure) {
      // One puzzle the program could not get through is reported with its own line; the rest go on.
      result->file = puzzles[k].file;
      result->line = puzzles[k].line;
      result->loadMessage = failure.what();
    }
    const std::lock_guard lock(mutex);
    results[k] = std::move(result);
    if (k == awaited) solved.notify_one();
    return true;
  };

  const Clock::time_point start = Clock::now();
  Clock::time_point shown = start;
  bool showing = false;
  std::size_t taken = 0;
  // Hands on the results that are there, in order; with `wait`, every one, as they come.
  const auto takeInOrder = [&](bool wait) {
    while (taken < total) {
      std::unique_ptr<SolveResult> result;
      {
        std::unique_lock lock(mutex);
        if (!results[taken]) {
          if (!wait) return;
          awaited = taken;
          solved.wait(lock, [&] { return results[taken] != nullptr; });
        }
        result = std::move(results[taken]);
      }
      take(*result);
      ++taken;
      const Clock::time_point now = Clock::now();
      if (progress && now - start >= kProgressAfter && now - shown >= kProgressEvery) {
        ShowProgress(*progress, taken, total, std::chrono::duration<double>(now - start).count());
        shown = now;
        showing = true;
      }
    }
  };

  // The calling thread is one of the jobs, taking what is ready after each of its puzzles: one job needs no
  // thread and no wait at all.
  {
    std::vector<std::jthread> workers;
    for (unsigned j = 1; j < jobs; ++j)
      workers.emplace_back([&] {
        while (solveNext()) {
        }
      });
    while (solveNext()) takeInOrder(false);
    takeInOrder(true);
  }
  // The progress line goes once the run is done, so what follows starts on a clean line.
  if (showing) *progress << "\r" << std::string(72, ' ') << "\r" << std::flush;
}

}  // namespace kvx::tool

// in_order.h: work shared out to threads as it is read, each thread with a worker of its own, and the
// results taken back in the order of the work: the engine of --rate and --generate.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace kvx::tool {

// A line on a terminal telling how far a long run has come: "N of M puzzles, R a second, S s left". Shown no
// sooner than a second into the run, no oftener than four times a second, and wiped at the end.
class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;
  ProgressLine(std::ostream* out, std::size_t total) : out_(out), total_(total) {}
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() {
    if (showing_) *out_ << "\r" << std::string(72, ' ') << "\r" << std::flush;
  }
  void Done(std::size_t done) {
    if (out_ == nullptr) return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) || now - shown_ < std::chrono::milliseconds(250)) return;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const double left = rate > 0 && total_ > done ? static_cast<double>(total_ - done) / rate : 0;
    char line[128];
    // Standard input is not counted ahead.
    if (total_ == 0)
      std::snprintf(line, sizeof line, "\r%zu puzzles, %.0f a second ", done, rate);
    else
      std::snprintf(line, sizeof line, "\r%zu of %zu puzzles, %.0f a second, %.0f s left ", done, total_,
                    rate, left);
    *out_ << line << std::flush;
    shown_ = now;
    showing_ = true;
  }

 private:
  std::ostream* out_;
  std::size_t total_;
  Clock::time_point start_ = Clock::now(), shown_ = start_;
  bool showing_ = false;
};

// Does each item that `next` hands out, until it has none, with `work` on `jobs` threads, each thread with a
// worker that `makeWorker` makes for it, and hands each result to `take` on the calling thread, in the order
// of the items. Only `aheadPerJob` items a job are read ahead of the last result taken, so work of any size
// costs the memory of a few. `next` is called by one thread at a time. When `progress` is given, a line
// there tells how far a long run of `total` items has come.
template <class Item, class Result, class Worker>
void RunInOrder(const std::function<std::optional<Item>()>& next, std::size_t total, unsigned jobs,
                const std::function<std::unique_ptr<Worker>()>& makeWorker,
                const std::function<Result(Worker&, const Item&)>& work,
                const std::function<void(const Result&)>& take, std::ostream* progress,
                std::size_t aheadPerJob = 32) {
  jobs = std::max(1u, jobs);
  const std::size_t window = aheadPerJob * jobs;
  std::mutex mutex;
  std::condition_variable changed;
  // Under the mutex: the results from the one to be taken next on, each empty until it is done.
  std::deque<std::unique_ptr<Result>> pending;
  std::size_t taken = 0;
  bool exhausted = false;

  // Reads the next item and does it with the job's own worker; false once there are none. With the lock
  // held on entry and on return.
  const auto doOne = [&](Worker& worker, std::unique_lock<std::mutex>& lock) {
    std::optional<Item> item = next();
    if (!item) {
      exhausted = true;
      changed.notify_all();
      return false;
    }
    const std::size_t k = taken + pending.size();
    pending.emplace_back();
    lock.unlock();
    auto result = std::make_unique<Result>(work(worker, *item));
    lock.lock();
    pending[k - taken] = std::move(result);
    if (k == taken) changed.notify_all();
    return true;
  };
  const auto roomAhead = [&] { return pending.size() < window; };

  ProgressLine shown(progress, total);
  std::vector<std::jthread> workers;
  for (unsigned j = 1; j < jobs; ++j) {
    try {
      workers.emplace_back([&] {
        std::unique_ptr<Worker> worker = makeWorker();
        std::unique_lock lock(mutex);
        for (;;) {
          changed.wait(lock, [&] { return exhausted || roomAhead(); });
          if (exhausted || !doOne(*worker, lock)) return;
        }
      });
    } catch (const std::system_error&) {
      // A thread the system has no room for (its stack past a memory limit): the jobs made do the work.
      break;
    }
  }
  // The calling thread is one of the jobs: it takes every result that is ready in order, then does the next
  // item where there is room, or else waits for the result it is to take next.
  std::unique_ptr<Worker> worker = makeWorker();
  std::unique_lock lock(mutex);
  for (;;) {
    while (!pending.empty() && pending.front()) {
      std::unique_ptr<Result> result = std::move(pending.front());
      pending.pop_front();
      ++taken;
      changed.notify_all();
      lock.unlock();
      take(*result);
      shown.Done(taken);
      lock.lock();
    }
    if (exhausted && pending.empty()) break;
    if (!exhausted && roomAhead()) {
      doOne(*worker, lock);
      continue;
    }
    changed.wait(lock,
                 [&] { return (!pending.empty() && pending.front()) || (exhausted && pending.empty()); });
  }
  lock.unlock();
  workers.clear();
}

}  // namespace kvx::tool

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

#ifdef __linux__
#include <sched.h>
#endif

namespace kvx::tool {

// The cores this process may run on: its affinity, which taskset or a container's limits narrow, where the
// host tells it; else every core the machine has. One job a core more than that only makes them take turns.
inline unsigned UsableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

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
//
// The items go out in batches: a batch is read, and its results handed back, under one lock each, and only
// the thread that waits for it is woken, so an item costs no lock and no wake-up of its own.
template <class Item, class Result, class Worker>
void RunInOrder(const std::function<std::optional<Item>()>& next, std::size_t total, unsigned jobs,
                const std::function<std::unique_ptr<Worker>()>& makeWorker,
                const std::function<Result(Worker&, const Item&)>& work,
                const std::function<void(const Result&)>& take, std::ostream* progress,
                std::size_t aheadPerJob = 32) {
  jobs = std::max(1u, jobs);
  const std::size_t batchSize = std::max<std::size_t>(1, aheadPerJob / 4);
  const std::size_t batchesAhead = std::max<std::size_t>(2, aheadPerJob * jobs / batchSize);
  struct Batch {
    std::vector<Result> results;
    bool done = false;
  };
  std::mutex mutex;
  // The batch to be taken next is done, or nothing is left: the calling thread waits on this.
  std::condition_variable ready;
  // A batch was taken, or nothing is left: a job waiting for room waits on this.
  std::condition_variable room;
  // Under the mutex: the batches from the one to be taken next on.
  std::deque<std::unique_ptr<Batch>> pending;
  bool exhausted = false;

  // Reads a batch and does it with the job's own worker; false once there is nothing left to read. With the
  // lock held on entry and on return.
  const auto doBatch = [&](Worker& worker, std::unique_lock<std::mutex>& lock) {
    std::vector<Item> items;
    items.reserve(batchSize);
    while (items.size() < batchSize && !exhausted) {
      std::optional<Item> item = next();
      if (!item) {
        exhausted = true;
        // No job waits for room any longer, and the calling thread may be waiting for the end.
        room.notify_all();
        ready.notify_all();
        break;
      }
      items.push_back(std::move(*item));
    }
    if (items.empty()) return false;
    Batch& batch = *pending.emplace_back(std::make_unique<Batch>());
    lock.unlock();
    std::vector<Result> results;
    results.reserve(items.size());
    for (const Item& item : items) results.push_back(work(worker, item));
    lock.lock();
    batch.results = std::move(results);
    batch.done = true;
    if (&batch == pending.front().get()) ready.notify_one();
    return true;
  };
  const auto roomAhead = [&] { return pending.size() < batchesAhead; };

  ProgressLine shown(progress, total);
  std::vector<std::jthread> workers;
  for (unsigned j = 1; j < jobs; ++j) {
    try {
      workers.emplace_back([&] {
        std::unique_ptr<Worker> worker = makeWorker();
        std::unique_lock lock(mutex);
        for (;;) {
          room.wait(lock, [&] { return exhausted || roomAhead(); });
          if (exhausted || !doBatch(*worker, lock)) return;
        }
      });
    } catch (const std::system_error&) {
      // A thread the system has no room for (its stack past a memory limit): the jobs made do the work.
      break;
    }
  }
  // The calling thread is one of the jobs: it takes every batch that is done in order, then does the next
  // batch where there is room, or else waits for the batch it is to take next.
  std::unique_ptr<Worker> worker = makeWorker();
  std::size_t taken = 0;
  std::unique_lock lock(mutex);
  for (;;) {
    while (!pending.empty() && pending.front()->done) {
      const std::unique_ptr<Batch> batch = std::move(pending.front());
      pending.pop_front();
      room.notify_one();
      lock.unlock();
      for (const Result& result : batch->results) {
        take(result);
        shown.Done(++taken);
      }
      lock.lock();
    }
    if (exhausted && pending.empty()) break;
    if (!exhausted && roomAhead()) {
      doBatch(*worker, lock);
      continue;
    }
    ready.wait(lock,
               [&] { return (!pending.empty() && pending.front()->done) || (exhausted && pending.empty()); });
  }
  lock.unlock();
  workers.clear();
}

}  // namespace kvx::tool

// rate.cpp: the puzzles shared out to worker threads as they are read, the results taken back in order.
#include "rate.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace kvx::tool {

namespace {

using Clock = std::chrono::steady_clock;

// A run shorter than this shows no progress, and the line changes no more often than this.
constexpr auto kProgressAfter = std::chrono::seconds(1);
constexpr auto kProgressEvery = std::chrono::milliseconds(250);
// Puzzles read ahead of the last result taken, for each job: enough that no job waits on a slow one for
// long, few enough that their memory does not count.
constexpr std::size_t kAheadPerJob = 32;

void ShowProgress(std::ostream& out, std::size_t done, std::size_t total, double seconds) {
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  const double left = rate > 0 && total > done ? static_cast<double>(total - done) / rate : 0;
  char line[128];
  std::snprintf(line, sizeof line, "\r%zu of %zu puzzles, %.0f a second, %.0f s left ", done, total, rate,
                left);
  out << line << std::flush;
}

SolveResult Solve(MemorySolver& solver, const PuzzleInput& puzzle) {
  try {
    return solver.Solve(puzzle);
  } catch (const std::exception& failure) {
    // One puzzle the program could not get through is reported with its own line; the rest go on.
    SolveResult result;
    result.file = puzzle.file;
    result.line = puzzle.line;
    result.loadMessage = failure.what();
    return result;
  }
}

}  // namespace

void RateAll(const std::function<std::optional<PuzzleInput>()>& next, std::size_t total,
             const SolveOptions& options, unsigned jobs, const std::function<void(const SolveResult&)>& take,
             std::ostream* progress) {
  jobs = std::max(1u, jobs);
  const std::size_t window = kAheadPerJob * jobs;
  std::mutex mutex;
  std::condition_variable changed;
  // Under the mutex: the results from the one to be taken next on, each empty until it is solved.
  std::deque<std::unique_ptr<SolveResult>> pending;
  std::size_t taken = 0;
  bool exhausted = false;

  // Reads the next puzzle and solves it with the job's own solver; false once there are none. With the lock
  // held on entry and on return.
  const auto solveOne = [&](MemorySolver& solver, std::unique_lock<std::mutex>& lock) {
    std::optional<PuzzleInput> puzzle = next();
    if (!puzzle) {
      exhausted = true;
      changed.notify_all();
      return false;
    }
    const std::size_t k = taken + pending.size();
    pending.emplace_back();
    lock.unlock();
    auto result = std::make_unique<SolveResult>(Solve(solver, *puzzle));
    lock.lock();
    pending[k - taken] = std::move(result);
    if (k == taken) changed.notify_all();
    return true;
  };
  const auto roomAhead = [&] { return pending.size() < window; };

  const Clock::time_point start = Clock::now();
  Clock::time_point shown = start;
  bool showing = false;
  {
    std::vector<std::jthread> workers;
    for (unsigned j = 1; j < jobs; ++j) {
      try {
        workers.emplace_back([&] {
          MemorySolver solver(options);
          std::unique_lock lock(mutex);
          for (;;) {
            changed.wait(lock, [&] { return exhausted || roomAhead(); });
            if (exhausted || !solveOne(solver, lock)) return;
          }
        });
      } catch (const std::system_error&) {
        // A thread the system has no room for (its stack past a memory limit): the jobs made do the work.
        break;
      }
    }
    // The calling thread is one of the jobs: it takes every result that is ready in order, then solves the
    // next puzzle where there is room, or else waits for the result it is to take next.
    MemorySolver solver(options);
    std::unique_lock lock(mutex);
    for (;;) {
      while (!pending.empty() && pending.front()) {
        std::unique_ptr<SolveResult> result = std::move(pending.front());
        pending.pop_front();
        ++taken;
        changed.notify_all();
        lock.unlock();
        take(*result);
        const Clock::time_point now = Clock::now();
        if (progress && now - start >= kProgressAfter && now - shown >= kProgressEvery) {
          ShowProgress(*progress, taken, total, std::chrono::duration<double>(now - start).count());
          shown = now;
          showing = true;
        }
        lock.lock();
      }
      if (exhausted && pending.empty()) break;
      if (!exhausted && roomAhead()) {
        solveOne(solver, lock);
        continue;
      }
      changed.wait(lock,
                   [&] { return (!pending.empty() && pending.front()) || (exhausted && pending.empty()); });
    }
  }
  // The progress line goes once the run is done, so what follows starts on a clean line.
  if (showing) *progress << "\r" << std::string(72, ' ') << "\r" << std::flush;
}

}  // namespace kvx::tool

// rate.cpp: the puzzles shared out to worker threads as they are read, the results taken back in order.
#include "rate.h"

#include "in_order.h"

namespace kvx::tool {

namespace {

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
  RunInOrder<PuzzleInput, SolveResult, MemorySolver>(
      next, total, jobs, [&options] { return std::make_unique<MemorySolver>(options); }, Solve, take,
      progress);
}

}  // namespace kvx::tool

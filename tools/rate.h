// rate.h: many puzzles solved side by side, each by a program of its own with its files in memory.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "solve_runs.h"

namespace kvx::tool {

// Solves every puzzle on `jobs` threads and hands each result to `take` on the calling thread, in the order
// of the puzzles. When `progress` is given, a line there tells how far a long run has come.
void RateAll(const std::vector<PuzzleInput>& puzzles, const SolveOptions& options, unsigned jobs,
             const std::function<void(const SolveResult&)>& take, std::ostream* progress);

}  // namespace kvx::tool

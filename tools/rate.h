// rate.h: puzzles rated by the method alone, with no program and no controls, side by side.
#pragma once

#include <functional>
#include <optional>
#include <ostream>

#include "solve_runs.h"

namespace kvx::tool {

// One puzzle rated: its givens, from its collection or read from its puzzle file as the loader reads it,
// checked as the loader checks them and, unless the check refuses them, solved by Solve It's method with
// nothing shown. The figures are those SolveInMemory leaves for it, the time aside; a file that does not
// load says why as the loader does.
SolveResult RatePuzzle(const PuzzleInput& puzzle, const SolveOptions& options);

// Rates each puzzle that `next` hands out, until it has none, on `jobs` threads, and hands each result to
// `take` on the calling thread, in the order of the puzzles. Only a few puzzles a job are read ahead of the
// last one taken, so a collection of any size costs the memory of a few. `next` is called by one thread at
// a time. When `progress` is given, a line there tells how far a long run of `total` puzzles has come.
void RateAll(const std::function<std::optional<PuzzleInput>()>& next, std::size_t total,
             const SolveOptions& options, unsigned jobs, const std::function<void(const SolveResult&)>& take,
             std::ostream* progress);

}  // namespace kvx::tool

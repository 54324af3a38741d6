// rate.cpp: a puzzle's givens checked and run through the method bare; the puzzles shared out to worker
// threads as they are read, the results taken back in order.
#include "rate.h"

#include <chrono>

#include "base/paths.h"
#include "board/text_number.h"
#include "in_order.h"
#include "puzzlefiles/givens_check.h"
#include "puzzlefiles/puzzle_file.h"
#include "solver/perm_run.h"

namespace kvx::tool {

namespace {

// A job's worker: the method keeps nothing from one puzzle to the next.
struct Rater {};

SolveResult Rated(Rater&, const PuzzleInput& puzzle, const SolveOptions& options) {
  try {
    return RatePuzzle(puzzle, options);
  } catch (const std::exception& failure) {
    // One puzzle that could not be rated is reported with its own line; the rest go on.
    SolveResult result;
    result.file = puzzle.file;
    result.line = puzzle.line;
    result.loadMessage = failure.what();
    return result;
  }
}

}  // namespace

SolveResult RatePuzzle(const PuzzleInput& puzzle, const SolveOptions& options) {
  SolveResult result = ResultBeforeLoad(puzzle);
  if (!result.loadMessage.empty()) return result;
  BoxArray<int> givens{};
  if (puzzle.givens) {
    for (int b = 1; b <= topo::kBoxes; ++b)
      givens[b] = DigitValue((*puzzle.givens)[static_cast<std::size_t>(b - 1)]);
  } else {
    const PuzzleFile file = ReadPuzzleFile(TextFiles({}), paths::Join(puzzle.folder, puzzle.name));
    if (!file.Loads()) {
      result.loadMessage = file.Refusal();
      return result;
    }
    givens = file.givens;
  }
  result.loaded = true;
  Grid grid;
  // The texts made blank and their digits put in, not grown a box at a time (a rating of simple puzzles:
  // 34,450 instructions a puzzle grown, 32,080 this way; 0.201 s and 0.190 s for 60,000).
  result.puzzle.assign(topo::kBoxes, '.');
  for (int b = 1; b <= topo::kBoxes; ++b) {
    if (givens[b] == 0) continue;
    grid.Set(b, givens[b]);
    result.puzzle[static_cast<std::size_t>(b - 1)] = static_cast<char>('0' + givens[b]);
  }
  const auto start = std::chrono::steady_clock::now();
  const MethodFigures figures = Rate(grid, {options.search});
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.exactSolutions = figures.solutions;
  // Refused with no solution: where that is a digit given twice in a unit, the rating says which and where.
  if (figures.refused && figures.solutions == 0) result.repeated = RepeatedGiven(givens);
  result.blanksAtStall = figures.blanksAtStall;
  result.twoChoiceBoxes = figures.twoChoiceBoxes;
  result.permsTried = figures.permsTried;
  result.solutions = figures.possibleSolutions;
  result.grid.assign(topo::kBoxes, '.');
  for (int b = 1; b <= topo::kBoxes; ++b)
    if (!figures.left.Blank(b))
      result.grid[static_cast<std::size_t>(b - 1)] = static_cast<char>('0' + figures.left[b]);
  result.filled = figures.left.BlankCount() == 0;
  result.byRules = figures.solvedByRules && result.filled;
  // A grid full from the start with a digit repeated is no solution, by the rules or any other way.
  if (result.repeated) result.byRules = result.filled = false;
  return result;
}

void RateAll(const std::function<std::optional<PuzzleInput>()>& next, std::size_t total,
             const SolveOptions& options, unsigned jobs, const std::function<void(const SolveResult&)>& take,
             std::ostream* progress) {
  RunInOrder<PuzzleInput, SolveResult, Rater>(
      next, total, jobs, [] { return std::make_unique<Rater>(); },
      [&options](Rater& rater, const PuzzleInput& puzzle) { return Rated(rater, puzzle, options); }, take,
      progress);
}

}  // namespace kvx::tool

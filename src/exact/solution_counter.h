// solution_counter.h: how many solutions a grid's digits have (none, one, or two and more), and the one
// solution when there is just one; and a full grid drawn at random. This is a check on a puzzle, never a way
// of solving it that the person is shown.
#pragma once

#include <random>

#include "board/grid.h"

namespace kvx::exact {

struct Counted {
  int solutions = 0;         // 0, 1, or 2 meaning "two or more"
  BoxArray<int> solution{};  // the solution's digits (1..81) when solutions == 1, else all 0
};

// How many solutions the grid's digits have, counting no further than two. Givens that repeat a digit in a
// row, column or square have none.
Counted CountSolutions(const Grid& grid);
// The same for digits 0..9 per box, 0 blank; a box holding anything else has no solution.
Counted CountSolutions(const BoxArray<int>& digits);

// A full valid grid drawn at random: the search from the empty grid, its digit order and its order among
// equally constrained boxes drawn from the engine (each draw the engine's next number modulo the number of
// ways, so the same seed gives the same grid on every host and standard library).
BoxArray<int> RandomFullGrid(std::mt19937_64& random);

}  // namespace kvx::exact

// solve_state.h: the working state of a solve and of its permutation search.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/board_state.h"
#include "board/grid.h"

namespace kvx {

struct SolveState {
  int StallCount = 0;
  // The words of a finish with blank boxes and no possible solution, "" for any other: what the exact count
  // of the puzzle's solutions says of it.
  std::string Outcome;

  friend bool operator==(const SolveState&, const SolveState&) = default;
};

struct DualBox {
  int FirstDigit = 0;   // the smaller choice; 0 where a perm list line gave no digit
  int SecondDigit = 0;  // the larger choice
  int Box = 0;          // 1..81, or 0 where a perm list line named no box of the board

  friend bool operator==(const DualBox&, const DualBox&) = default;
};

struct PermState {
  static constexpr int kMaxDualBoxes = 20;

  long long GivenPermValue = 0;
  long long PermNumber = 0;
  int DualBoxCount = 0;
  Numbered<DualBox, kMaxDualBoxes> DualBoxes{};  // entries 1..DualBoxCount
  std::string PermBinary;
  Grid PermBaseGrid;
  // How many boxes had exactly two choices at the stall; above 20 only the first 20 are searched.
  int TwoChoiceBoxesFound = 0;
  // The blank boxes when the rules first stalled with blanks left; 0 when they never did.
  int BlanksAtStall = 0;
  // The rules alone filled the grid in the last solve, which searched nothing.
  bool SolvedByRules = false;
  // Possible solutions recorded by the last search.
  long long SolutionsFound = 0;
  // Perms that reached the rules in the last search.
  long long PermsTried = 0;

  friend bool operator==(const PermState&, const PermState&) = default;
};

}  // namespace kvx

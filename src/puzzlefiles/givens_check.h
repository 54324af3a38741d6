// givens_check.h: what is wrong with a puzzle's givens, told in the words a person reads: a digit given more
// than once in a row, column or square, or givens that leave the puzzle no solution at all.
#pragma once

#include <optional>
#include <string>

#include "board/grid.h"

namespace kvx {

// The first unit, rows before columns before squares, that holds a given digit more than once: "Digit 1 is
// given twice in row 1". Nothing when no digit repeats.
std::optional<std::string> RepeatedGiven(const BoxArray<int>& givens);
struct GivensCheck {
  // A repeated digit, or else "This puzzle has no solution" when the givens have none; nothing when they can
  // be solved (once or more).
  std::optional<std::string> problem;
  // How many solutions the givens have: 0, 1, or 2 for two or more.
  int solutions = 0;
  // The problem is a digit repeated in a unit.
  bool repeated = false;
};
GivensCheck CheckGivens(const BoxArray<int>& givens);

}  // namespace kvx

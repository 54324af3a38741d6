// rate_test.cpp: the method run bare counts the givens' solutions only where the rules stall, and says for
// every grid what the exact count says: random partial grids of one solution or many, grids made to have
// none, and givens that repeat a digit.
#include <random>

#include <gtest/gtest.h>

#include "exact/solution_counter.h"
#include "solver/perm_run.h"

namespace kvx {
namespace {

// A full grid with `blanks` of its boxes emptied; with `spoil`, one given changed to a digit its unit's
// givens do not hold, which mostly leaves no solution without repeating a digit.
BoxArray<int> PartialGrid(std::mt19937_64& random, int blanks, bool spoil) {
  BoxArray<int> digits = exact::RandomFullGrid(random);
  for (int k = 0; k < blanks; ++k) digits[static_cast<int>(random() % topo::kBoxes) + 1] = 0;
  if (!spoil) return digits;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    if (digits[b] == 0) continue;
    std::uint16_t held = 0;
    for (const std::uint8_t peer : topo::kUnitTable.peers[static_cast<std::size_t>(b)])
      held = static_cast<std::uint16_t>(held | (digits[peer] != 0 ? topo::Bit(digits[peer]) : 0));
    for (int d = 1; d <= 9; ++d) {
      if (d != digits[b] && (held & topo::Bit(d)) == 0) {
        digits[b] = d;
        return digits;
      }
    }
  }
  return digits;
}

TEST(RateTest, SaysWhatTheExactCountSaysOfEveryGrid) {
  std::mt19937_64 random(27);
  int counted[3] = {0, 0, 0}, byRules = 0;
  for (int n = 0; n < 2000; ++n) {
    const int blanks = 20 + static_cast<int>(random() % 50);
    const bool spoil = n % 3 == 0;
    BoxArray<int> digits = PartialGrid(random, blanks, spoil);
    // Now and then a digit given twice in a row.
    if (n % 17 == 0 && digits[1] != 0) digits[2] = digits[1];
    Grid grid;
    for (int b = 1; b <= topo::kBoxes; ++b) grid.Set(b, digits[b]);
    SCOPED_TRACE(testing::Message() << "grid " << n);
    const int solutions = exact::CountSolutions(digits).solutions;
    // Declining the long search keeps a grid of many solutions quick; the count comes before the question.
    const MethodFigures figures = Rate(grid, {false});
    EXPECT_EQ(figures.solutions, solutions);
    EXPECT_EQ(figures.refused, solutions == 0);
    if (figures.solvedByRules) {
      EXPECT_EQ(solutions, 1);
      EXPECT_EQ(figures.left.BlankCount(), 0);
    }
    if (figures.refused) {
      EXPECT_EQ(figures.left, grid);
      EXPECT_EQ(figures.permsTried, 0);
    }
    ++counted[solutions];
    byRules += figures.solvedByRules ? 1 : 0;
  }
  // The grids reach every answer, and the rules solve some of them.
  EXPECT_GT(counted[0], 100);
  EXPECT_GT(counted[1], 100);
  EXPECT_GT(counted[2], 100);
  EXPECT_GT(byRules, 100);
}

}  // namespace
}  // namespace kvx

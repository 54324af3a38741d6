// perm_enumerator_test.cpp: the perms of a search over a grid alone, with no window: the boxes that take
// part, each perm's digits, the screen of repeats against a literal check of every perm, and the marks of a
// perm's grid.
#include <algorithm>

#include <gtest/gtest.h>

#include "choices/rule_engine.h"
#include "solver/perm_enumerator.h"
#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

using test::GridOf;

// The grid as the rules leave it, with its perms collected.
PermState StalledSearch(std::string_view board) {
  PermState perm;
  Grid grid = GridOf(board);
  BoxArray<std::uint16_t> choices{};
  RuleEngine engine(grid, choices);
  NothingShown shown;
  int stalls = 0;
  engine.RunRules(shown, stalls);
  perm.PermBaseGrid = grid;
  perm.TwoChoiceBoxesFound = PermEnumerator::CollectDualBoxes(choices, perm);
  return perm;
}

// Perm p applied to the grid the search started from, checked for repeats as the search's own steps check
// them.
bool RepeatsInARowOrColumn(PermState perm, long long p) {
  perm.PermNumber = p;
  PermEnumerator::ToBinary(perm);
  Grid grid = perm.PermBaseGrid;
  PermEnumerator::Apply(perm, grid);
  return PermEnumerator::LogicConflicts(grid) > 0;
}

TEST(PermEnumeratorTest, TwoChoiceBoxesInBoxOrderSmallerDigitFirstAtMostTwenty) {
  const PermState three = StalledSearch(test::kThreeBoxes);
  ASSERT_EQ(three.DualBoxCount, 3);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_LT(three.DualBoxes[k].FirstDigit, three.DualBoxes[k].SecondDigit);
    if (k > 1) {
      EXPECT_LT(three.DualBoxes[k - 1].Box, three.DualBoxes[k].Box);
    }
  }
  const PermState many = StalledSearch(test::kTwentyTwoBoxes);
  EXPECT_EQ(many.TwoChoiceBoxesFound, 22);
  EXPECT_EQ(many.DualBoxCount, 20);
  EXPECT_EQ(PermEnumerator::Total(many), 1 << 20);
}

TEST(PermEnumeratorTest, BinaryDigitsPickTheDigitsTheLowestBoxMostSignificant) {
  PermState perm;
  perm.DualBoxCount = 3;
  perm.DualBoxes[1] = {1, 2, 10};
  perm.DualBoxes[2] = {3, 4, 20};
  perm.DualBoxes[3] = {5, 6, 30};
  perm.PermNumber = 5 + 8;  // only the lowest three binary digits count
  PermEnumerator::ToBinary(perm);
  EXPECT_EQ(perm.PermBinary, "101");
  Grid grid;
  EXPECT_TRUE(PermEnumerator::Apply(perm, grid));
  EXPECT_EQ(grid[10], 2);
  EXPECT_EQ(grid[20], 3);
  EXPECT_EQ(grid[30], 6);
  perm.DualBoxes[1] = {0, 0, 10};
  perm.DualBoxes[2] = {7, 8, 0};
  perm.DualBoxCount = 2;
  PermEnumerator::ToBinary(perm);
  Grid untouched;
  EXPECT_FALSE(PermEnumerator::Apply(perm, untouched)) << "no digit, or no box, places nothing";
  EXPECT_EQ(untouched, Grid{});
}

TEST(PermEnumeratorTest, ScreenSkipsExactlyThePermsThatRepeatADigit) {
  const struct {
    const char* name;
    const char* board;
    bool startRepeats;  // the grid the search starts from already repeats a digit in a row or column
  } cases[] = {
      {"ThreeBoxes", test::kThreeBoxes, false},
      {"FiveBoxes", test::kFiveBoxes, false},
      {"Rectangle", test::kRectangle, false},
      // The three boxes' puzzle with a 9 in box 1, which column 1 holds already; row 1 does not.
      {"StartRepeatsInAColumn",
       "901820067007003000940007000000000000000001305500000108095400000000100000070030080", true},
      // With a 7 in box 1, which row 1 holds already; column 1 does not.
      {"StartRepeatsInARow",
       "701820067007003000940007000000000000000001305500000108095400000000100000070030080", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PermState perm = StalledSearch(c.board);
    ASSERT_GT(perm.DualBoxCount, 0);
    ASSERT_EQ(PermEnumerator::LogicConflicts(perm.PermBaseGrid) > 0, c.startRepeats);
    PermEnumerator perms;
    perms.Prepare(perm);
    const long long total = PermEnumerator::Total(perm);
    for (long long p = 0; p < total; ++p) {
      const long long next = perms.PastConflicts(p);
      if (!RepeatsInARowOrColumn(perm, p)) {
        EXPECT_EQ(next, p) << "perm " << p;
        continue;
      }
      ASSERT_GT(next, p);
      for (long long q = p; q < next && q < total; ++q) EXPECT_TRUE(RepeatsInARowOrColumn(perm, q)) << q;
    }
  }
}

TEST(PermEnumeratorTest, RecordMarksOfTheGridAPermLeaves) {
  struct Case {
    const char* name;
    const char* board;
    int blanks, unused;
    bool solution, equalCounts;
  };
  const std::vector<Case> cases{
      {"Solution", test::kSolved, 0, 0, true, true},
      // Full, but a row repeats a digit: no solution, and no "**" either.
      {"FullWithRepeats", "534678912672195348198342567859761423426853791713924856961537284287419635345286177",
       0, 0, false, false},
      // Full, every row and column holding each digit once, but the squares repeat them.
      {"FullWithRepeatsInSquaresOnly",
       "123456789234567891345678912456789123567891234678912345789123456891234567912345678", 0, 0, false,
       false},
      {"EveryBlankHasAChoice", test::kRectangle, 4, 4, false, true},
      {"ABlankWithNoChoice", test::kNoTwoChoice, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PermOutcome outcome = PermEnumerator::Judge(GridOf(c.board), c.blanks, c.unused);
    EXPECT_EQ(outcome.solution, c.solution);
    EXPECT_EQ(outcome.equalCounts, c.equalCounts);
  }
}

// The perms in the order a search takes them, past the runs it drops, and now and then one out of order: each
// leaves the grid that applying it afresh leaves, with the choices a full assessment of that grid gives. A
// grid that is not the starting one is applied to as it is, with no choices kept for it.
TEST(PermEnumeratorTest, APermAppliedToTheStartingGridFromTheKeptGridsIsAppliedAfresh) {
  for (const char* board : {test::kThreeBoxes, test::kFiveBoxes, test::kRectangle, test::kTwentyTwoBoxes}) {
    SCOPED_TRACE(board);
    PermState perm = StalledSearch(board);
    PermEnumerator perms;
    perms.Prepare(perm);
    const long long total = std::min<long long>(PermEnumerator::Total(perm), 5000);
    for (long long p = 0; p < total; ++p) {
      p = perms.PastConflicts(p);
      if (p >= total) break;
      for (const long long q : {p, total - 1 - p}) {
        perm.PermNumber = q;
        PermEnumerator::ToBinary(perm);
        Grid afresh = perm.PermBaseGrid;
        const bool placed = PermEnumerator::Apply(perm, afresh);
        Grid kept = perm.PermBaseGrid;
        BoxArray<std::uint16_t> made{};
        ASSERT_EQ(perms.ApplyToStart(perm, kept, &made), placed);
        ASSERT_EQ(kept, afresh) << "perm " << q;
        ASSERT_EQ(kept.BlankCount(), afresh.BlankCount());
        ASSERT_EQ(PermEnumerator::LogicConflicts(kept), PermEnumerator::LogicConflicts(afresh));
        ASSERT_EQ(perms.ChoicesMade(), placed);
        BoxArray<std::uint16_t> assessed{};
        AssessChoices(afresh, assessed);
        if (placed) {
          ASSERT_EQ(made, assessed) << "perm " << q;
        }
      }
    }
    perm.PermNumber = 1;
    PermEnumerator::ToBinary(perm);
    Grid other = perm.PermBaseGrid;
    other.Set(perm.DualBoxes[1].Box, 0);
    other.Set(perm.DualBoxes[1].Box, perm.DualBoxes[1].SecondDigit);
    Grid expected = other;
    PermEnumerator::Apply(perm, expected);
    BoxArray<std::uint16_t> untouched{};
    perms.ApplyToStart(perm, other, &untouched);
    EXPECT_EQ(other, expected);
    EXPECT_FALSE(perms.ChoicesMade());
    EXPECT_EQ(untouched, BoxArray<std::uint16_t>{});
  }
}

}  // namespace
}  // namespace kvx

// givens_check_test.cpp: givens that repeat a digit in a unit, or that have no solution, told at load and by
// Solve It, which then does not run; sound givens told nothing.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "puzzlefiles/givens_check.h"
#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

using test::ProgramTest;

struct Case {
  const char* name;
  std::string board;
  std::optional<std::string> problem;
  int solutions = 0;
};

// Rows are checked before columns, columns before squares.
const std::vector<Case> kCases{
    {"TwoOnesInRowOne", "11......." + std::string(72, '.'), "Digit 1 is given twice in row 1"},
    {"NineOnesInEveryUnit", std::string(81, '1'), "Digit 1 is given 9 times in row 1"},
    {"ColumnThree",
     "..7......"
     "........."
     "..7......" +
         std::string(54, '.'),
     "Digit 7 is given twice in column 3"},
    {"SquareFive", std::string(30, '.') + "4" + std::string(10, '.') + "4" + std::string(39, '.'),
     "Digit 4 is given twice in square 5"},
    // Box 1 has no choice left.
    {"NoSolutionWithoutARepeat",
     ".23456789"
     "1........" +
         std::string(63, '.'),
     "This puzzle has no solution"},
    {"TwoSolutions", test::kRectangle, std::nullopt, 2},
    {"Empty", std::string(81, '.'), std::nullopt, 2},
    {"Full", test::kSolved, std::nullopt, 1},
};

class GivensCheckTest : public ProgramTest, public ::testing::WithParamInterface<Case> {};

TEST_P(GivensCheckTest, TheProblemIsNamedAndTheSolutionsCounted) {
  const GivensCheck check = CheckGivens(test::DecodeBoard(GetParam().board));
  EXPECT_EQ(check.problem, GetParam().problem);
  EXPECT_EQ(check.solutions, GetParam().solutions);
}

TEST_P(GivensCheckTest, ALoadSaysItOnceAndLoadsAllTheSame) {
  Write("SudokuCheck.txt", test::PuzzleFileText(GetParam().board));
  ASSERT_TRUE(test::LoadFile(program, PathOf("SudokuCheck.txt"), "SudokuCheck.txt"));
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), test::EncodeBoard(test::GridOf(GetParam().board)));
  if (!GetParam().problem) {
    EXPECT_TRUE(platform.messages.empty());
    return;
  }
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.starts_with(*GetParam().problem + "\r\n"))
      << platform.messages[0].text;
  EXPECT_EQ(platform.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(platform.beeps, 1);

  // Solve It says the same and runs no rule: the board stays as loaded, with no finish.
  platform.messages.clear();
  program.Main().Solvit.RaiseClick();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.starts_with(*GetParam().problem + "\r\n"));
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), test::EncodeBoard(test::GridOf(GetParam().board)));
  EXPECT_FALSE(program.Main().Label6.Visible());
  EXPECT_FALSE(program.Main().Label10.Visible());
  EXPECT_TRUE(program.Main().Command1.Visible());
  EXPECT_TRUE(platform.questions.empty());
}

INSTANTIATE_TEST_SUITE_P(Givens, GivensCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Random givens from a few to most boxes: a repeat is named exactly where some unit holds a digit twice, and
// the first unit that does is the one named.
TEST(RepeatedGivenTest, NamedExactlyWhereAUnitHoldsADigitTwice) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> digit(1, 9), percent(0, 99);
  int repeating = 0;
  for (int round = 0; round < 2000; ++round) {
    const int given = 2 + round % 30;  // percent of the boxes given
    BoxArray<int> givens{};
    for (int b = 1; b <= topo::kBoxes; ++b) givens[b] = percent(random) < given ? digit(random) : 0;
    std::optional<int> firstUnit;
    for (int unit = 0; unit < topo::kUnits && !firstUnit; ++unit) {
      std::array<int, 10> count{};
      for (const int box : topo::kUnitTable.boxes[static_cast<std::size_t>(unit)])
        if (++count[static_cast<std::size_t>(givens[box])] == 2 && givens[box] != 0) firstUnit = unit;
    }
    const std::optional<std::string> named = RepeatedGiven(givens);
    ASSERT_EQ(named.has_value(), firstUnit.has_value()) << "round " << round;
    if (!firstUnit) continue;
    ++repeating;
    const int u = *firstUnit;
    const std::string unitName = u < topo::kColumnUnit ? "row " + std::to_string(u - topo::kRowUnit + 1)
                                 : u < topo::kSquareUnit
                                     ? "column " + std::to_string(u - topo::kColumnUnit + 1)
                                     : "square " + std::to_string(u - topo::kSquareUnit + 1);
    EXPECT_TRUE(named->ends_with(" in " + unitName)) << *named << ", round " << round;
  }
  // Both kinds are met often.
  EXPECT_GT(repeating, 400);
  EXPECT_LT(repeating, 1600);
}

}  // namespace
}  // namespace kvx

// givens_check_test.cpp: givens that repeat a digit in a unit, or that have no solution, told at load and by
// Solve It, which then does not run; sound givens told nothing.
#include <gtest/gtest.h>

#include <optional>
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

}  // namespace
}  // namespace kvx

// internal_game_test.cpp: dealing internal games: digit orders, the solution grid, the patterns and the
// givens.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "play/internal_game.h"
#include "support/test_support.h"

namespace kvx {
namespace {

using test::ProgramTest;

int GivenCount(int pattern) {
  int n = 0;
  for (const char* row : kBlanksPatterns[static_cast<std::size_t>(pattern)])
    n += static_cast<int>(std::count(row, row + 9, '1'));
  return n;
}

TEST(BlanksPatternsTest, GivenCountsOfTheEightPatterns) {
  const int expected[8] = {51, 40, 41, 39, 44, 41, 37, 40};
  for (int p = 0; p < 8; ++p) EXPECT_EQ(GivenCount(p), expected[p]) << "pattern " << p;
  // Pattern 6 leaves rows 1, 5 and 9 blank.
  for (int row : {0, 4, 8}) EXPECT_STREQ(kBlanksPatterns[6][row], "000000000");
}

bool ValidSolution(const BoxArray<int>& g) {
  for (int unit = 0; unit < topo::kUnits; ++unit) {
    std::set<int> seen;
    for (int b : topo::kUnitTable.boxes[unit]) seen.insert(g[b]);
    if (seen != std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}) return false;
  }
  return true;
}

TEST(SolutionGridTest, EveryDigitOrderGivesAValidGrid) {
  std::array<int, 10> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  int checked = 0;
  do {
    ASSERT_TRUE(ValidSolution(SolutionGrid(order))) << "order starting " << order[1] << order[2] << order[3];
    ++checked;
  } while (std::next_permutation(order.begin() + 1, order.end()) && checked < 5000);
}

TEST(SolutionGridTest, RowsFollowTheShifts) {
  const std::array<int, 10> order{0, 5, 1, 9, 2, 7, 3, 8, 4, 6};
  const BoxArray<int> g = SolutionGrid(order);
  auto row = [&](int r) {
    std::string text;
    for (int c = 1; c <= 9; ++c) text.push_back(static_cast<char>('0' + g[topo::BoxAt(r, c)]));
    return text;
  };
  EXPECT_EQ(row(1), "519273846");  // o1..o9
  EXPECT_EQ(row(2), "273846519");  // o4 o5 o6, o7 o8 o9, o1 o2 o3
  EXPECT_EQ(row(4), "195732468");  // o2 o3 o1, o5 o6 o4, o8 o9 o7
  EXPECT_EQ(row(9), "684951327");  // o9 o7 o8, o3 o1 o2, o6 o4 o5
}

TEST(PatternNumberTest, SevenTimesTheDrawRoundedHalfToEven) {
  EXPECT_EQ(PatternNumberFor(0.0f), 0);
  EXPECT_EQ(PatternNumberFor(0.999999f), 7);
  // Find draws whose single-precision product is exactly k + 0.5 and check the even neighbour is chosen.
  int halves = 0;
  for (int i = 0; i < (1 << 24); i += 1) {
    const float x = static_cast<float>(i) / 16777216.0f;
    const float product = 7.0f * x;
    if (product == 0.5f || product == 1.5f || product == 2.5f || product == 3.5f) {
      const int lower = static_cast<int>(product - 0.5f);
      EXPECT_EQ(PatternNumberFor(x), lower % 2 == 0 ? lower : lower + 1) << "7x = " << product;
      ++halves;
    }
  }
  EXPECT_GT(halves, 0);
}

class InternalGameTest : public ProgramTest {
 protected:
  int Givens() const {
    int n = 0;
    for (int b = 1; b <= 81; ++b) n += program.Board().BoxGiven[b] > 0;
    return n;
  }
};

TEST_F(InternalGameTest, FirstGameUsesPatternZeroWithItsGivensInBlue) {
  EXPECT_EQ(program.Board().BlanksPatternNo, 0);
  EXPECT_EQ(Givens(), 51);
  EXPECT_EQ(program.Main().BlanksPattern.Caption(), "Blanks Pattern 0");
  EXPECT_FALSE(program.Main().BlanksPattern.Visible());
  EXPECT_FALSE(program.Main().Label1.Visible());
  std::array<int, 10> sorted = program.Board().DigitOrder;
  std::sort(sorted.begin() + 1, sorted.end());
  EXPECT_EQ(sorted, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (int b = 1; b <= 81; ++b) {
    const bool given = program.Board().BoxGiven[b] > 0;
    EXPECT_EQ(program.Main().H1(b).ForeColour(), given ? colour::Blue : colour::Black);
    EXPECT_EQ(program.Board().BoxValue[b], given ? program.Board().BoxAnswer[b] : 0);
    EXPECT_EQ(program.Board().StartGrid[b], program.Main().H1(b).Caption());
    // The choices are worked out and always shown as tool tips.
    EXPECT_EQ(program.Main().H3(b).ToolTip(), program.Board().ChoicesText(b));
  }
  EXPECT_TRUE(ValidSolution(program.Board().BoxAnswer));
}

TEST_F(InternalGameTest, EveryRunDealsTheSameGames) {
  HeadlessPlatform otherPlatform(folder.Text());
  Program other(otherPlatform);
  other.Load();
  EXPECT_EQ(other.Board().DigitOrder, program.Board().DigitOrder);
  program.Main().Command1.RaiseClick();
  other.Main().Command1.RaiseClick();
  EXPECT_EQ(other.Board().DigitOrder, program.Board().DigitOrder);
}

TEST_F(InternalGameTest, DrawsOfZeroOrOfAUsedDigitAreDiscarded) {
  // Replay the draws by hand: the order is what the rule gives from the same sequence.
  RandomSource random;
  std::array<int, 10> pool{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, expected{};
  int discarded = 0;
  for (int k = 1; k <= 9; ++k) {
    int r;
    for (;;) {
      r = static_cast<int>(10.0 * random.Next());
      if (r != 0 && pool[r] != 0) break;
      ++discarded;
    }
    expected[k] = r;
    pool[r] = 0;
  }
  EXPECT_EQ(program.Board().DigitOrder, expected);
  EXPECT_GT(discarded, 0);
}

TEST_F(InternalGameTest, SetNewGameLeavesAnyPuzzleFile) {
  Inside().Files().SelectedPuzzlePath = "/tmp/SUDOKU1.TXT";
  Inside().Board().PermGiven = 1;
  Inside().Board().PuzzleFileLoaded = 1;
  program.Main().Text1.SetText("12");
  program.Main().Check1.SetVisible(false);
  program.Main().SelectedFile.SetCaption("Loaded SUDOKU1.TXT");
  Inside().Board().ActiveBox = 40;
  program.Main().Workings.SetFocus();
  program.Main().Command1.RaiseClick();
  EXPECT_EQ(program.Files().SelectedPuzzlePath, "");
  EXPECT_EQ(program.Board().PermGiven, 0);
  EXPECT_EQ(program.Board().PuzzleFileLoaded, 0);
  EXPECT_EQ(program.Main().Text1.Text(), "");
  EXPECT_TRUE(program.Main().Check1.Visible());
  EXPECT_EQ(program.Main().SelectedFile.Caption(), "Internal Program");
  EXPECT_EQ(program.Board().ActiveBox, 40);
  EXPECT_TRUE(program.Main().Command1.HasFocus());
}

TEST_F(InternalGameTest, RandomBlanksTickDealsAtOnceAndShowsThePattern) {
  const auto before = program.Board().DigitOrder;
  program.Main().RndBlanks.SetValue(1);
  EXPECT_NE(program.Board().DigitOrder, before);
  EXPECT_TRUE(program.Main().BlanksPattern.Visible());
  EXPECT_EQ(program.Main().BlanksPattern.Caption(),
            "Blanks Pattern " + std::to_string(program.Board().BlanksPatternNo));
  EXPECT_EQ(Givens(), GivenCount(program.Board().BlanksPatternNo));
  std::set<int> patterns;
  for (int i = 0; i < 200; ++i) {
    program.Main().Command1.RaiseClick();
    patterns.insert(program.Board().BlanksPatternNo);
    ASSERT_EQ(Givens(), GivenCount(program.Board().BlanksPatternNo));
  }
  EXPECT_EQ(patterns.size(), 8u);
  program.Main().RndBlanks.SetValue(0);
  EXPECT_FALSE(program.Main().BlanksPattern.Visible());
  EXPECT_EQ(program.Board().BlanksPatternNo, 0);
  EXPECT_EQ(Givens(), 51);
}

}  // namespace
}  // namespace kvx

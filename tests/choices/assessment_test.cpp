// assessment_test.cpp: the choices of blank boxes, their records, and their display in the right-hand grid.
#include <gtest/gtest.h>

#include "choices/assessment.h"
#include "support/test_support.h"

namespace kvx {
namespace {

using test::ProgramTest;
using test::SetBoard;

constexpr const char* kEmpty =
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    ".........";

TEST(AssessmentRecordTest, LayoutOfTheRecord) {
  EXPECT_EQ(AssessmentRecord(5, topo::Bit(3) | topo::Bit(7)), "2   BSq 05  0 0 3 0 0 0 7 0 0 ");
  EXPECT_EQ(AssessmentRecord(81, topo::kAllDigits), "9   BSq 81  1 2 3 4 5 6 7 8 9 ");
  EXPECT_EQ(AssessmentRecord(9, 0), "0   BSq 09  0 0 0 0 0 0 0 0 0 ");
}

class AssessmentTest : public ProgramTest {};

TEST_F(AssessmentTest, EmptyBoardGivesEveryDigitEverywhere) {
  SetBoard(program, kEmpty);
  const auto records = Inside().Assessment().AssessmentRecords();
  ASSERT_EQ(records.size(), 81u);
  EXPECT_EQ(records[80], "9   BSq 81  1 2 3 4 5 6 7 8 9 ");
  for (int b = 1; b <= 81; ++b) EXPECT_EQ(program.Board().ChoicesText(b), "123456789");
}

TEST_F(AssessmentTest, FullBoardHasNoRecordsAndNoChoices) {
  SetBoard(program, "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
  EXPECT_TRUE(Inside().Assessment().AssessmentRecords().empty());
  for (int b = 1; b <= 81; ++b) {
    EXPECT_EQ(program.Board().ChoicesText(b), "");
    EXPECT_EQ(program.Main().H3(b).ToolTip(), "");
  }
}

TEST_F(AssessmentTest, SquareRowAndColumnEliminateTogether) {
  // Box 5 (row 1, column 5) sees 1 2 4 in its row, 5 6 in its column and 8 9 in its square: 3 and 7 are left.
  SetBoard(program,
           "12.4....."
           "...8....."
           "....9...."
           "....5...."
           "....6...."
           "........."
           "........."
           "........."
           ".........");
  EXPECT_EQ(program.Board().ChoicesText(5), "37");
  const auto records = Inside().Assessment().AssessmentRecords();
  EXPECT_NE(std::find(records.begin(), records.end(), "2   BSq 05  0 0 3 0 0 0 7 0 0 "), records.end());
  EXPECT_EQ(program.Board().ChoicesText(1), "");  // a filled box has no choices
}

TEST_F(AssessmentTest, BlankBoxWithNoDigitLeftGetsTheEmptyText) {
  SetBoard(program,
           ".12345678"
           "9........"
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           ".........");
  EXPECT_EQ(program.Board().ChoicesText(1), "");
  EXPECT_EQ(Inside().Assessment().AssessmentRecords().front(), "0   BSq 01  0 0 0 0 0 0 0 0 0 ");
}

TEST_F(AssessmentTest, ShowAvailableWritesTextsOnlyWhileChoicesAreShown) {
  SetBoard(program, kEmpty);
  program.Main().H3(4).SetText("note");
  Inside().Assessment().ShowAvailable();
  EXPECT_EQ(program.Main().H3(4).Text(), "note");
  EXPECT_EQ(program.Main().H3(4).ToolTip(), "123456789");
  Inside().Board().ChoicesShown = 1;
  Inside().Assessment().ShowAvailable();
  EXPECT_EQ(program.Main().H3(4).Text(), "123456789");
}

// One digit given after an empty board: every tool tip of the right-hand grid follows its box's choices,
// wherever the box lies among the scanned runs of boxes and the last ones taken one by one.
TEST_F(AssessmentTest, ShowAvailableKeepsEveryToolTipToItsChoices) {
  const struct {
    const char* name;
    int given;
  } cases[] = {{"FirstBox", 1}, {"EndOfAFirstRun", 8},    {"StartOfASecondRun", 9},
               {"LastRun", 73}, {"BeforeTheLastBox", 80}, {"LastBox", 81}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoard(program, kEmpty);
    std::string board(kEmpty);
    board[static_cast<std::size_t>(c.given - 1)] = '5';
    SetBoard(program, board);
    for (int b = 1; b <= 81; ++b)
      ASSERT_EQ(program.Main().H3(b).ToolTip(), program.Board().ChoicesText(b)) << "box " << b;
  }
}

TEST_F(AssessmentTest, ShowChoicesAssessesFirstAndLeavesToolTips) {
  program.Main().HideChoices.RaiseClick();
  Inside().Board().BoxValue.Set(1, 0);  // a change not yet assessed
  const std::string tipBefore = program.Main().H3(2).ToolTip();
  program.Main().Workings.RaiseClick();
  EXPECT_EQ(program.Board().ChoicesShown, 1);
  for (int b = 1; b <= 81; ++b) EXPECT_EQ(program.Main().H3(b).Text(), program.Board().ChoicesText(b));
  EXPECT_NE(program.Board().ChoicesText(1), "");
  EXPECT_EQ(program.Main().H3(2).ToolTip(), tipBefore);
}

TEST_F(AssessmentTest, HideExtrasEmptiesTheGridAndResetsBothGridsColours) {
  program.Main().Workings.RaiseClick();
  program.Main().H1(3).SetBackColour(colour::Yellow);
  program.Main().H1(4).SetBackColour(colour::Red);
  program.Main().H3(5).SetBackColour(colour::White);
  const std::string tip = program.Main().H3(3).ToolTip();
  program.Main().HideChoices.RaiseClick();
  EXPECT_EQ(program.Board().ChoicesShown, 0);
  for (int b = 1; b <= 81; ++b) {
    EXPECT_EQ(program.Main().H3(b).Text(), "");
    EXPECT_EQ(program.Main().H1(b).BackColour(), colour::Cyan);
    EXPECT_EQ(program.Main().H3(b).BackColour(), colour::Cyan);
  }
  EXPECT_EQ(program.Main().H3(3).ToolTip(), tip);
}

TEST_F(AssessmentTest, LocateBoxIgnoresWhatIsNotABox) {
  Inside().Assessment().locate = {23, 0, 0};
  Inside().Assessment().LocateBox();
  EXPECT_EQ(Inside().Assessment().locate.CurrentRow, 3);
  EXPECT_EQ(Inside().Assessment().locate.CurrentColumn, 5);
  Inside().Assessment().locate.CurrentBox = 82;
  Inside().Assessment().LocateBox();
  EXPECT_EQ(Inside().Assessment().locate.CurrentRow, 3);
}

}  // namespace
}  // namespace kvx

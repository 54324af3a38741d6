// board_ops_test.cpp: the main window at start, clearing the board, box numbers, the box colour and Clear
// Colours.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kvx {
namespace {

using test::ProgramTest;

class BoardOpsTest : public ProgramTest {};

TEST_F(BoardOpsTest, WindowOpensAsDesigned) {
  SudokuMain& m = program.Main();
  EXPECT_EQ(m.Caption(), "KVX Sudoku 29MAR06");
  EXPECT_EQ(m.Width(), 10290);
  EXPECT_EQ(m.Height(), 7170);
  // Load makes every puzzle box 375 high and every choices box 495 wide.
  EXPECT_EQ(m.H1(81).Height(), 375);
  EXPECT_EQ(m.H3(81).Width(), 495);
  EXPECT_EQ(m.H1(10).Left(), 240);
  EXPECT_EQ(m.H1(10).Top(), 840);
  EXPECT_EQ(m.H3(9).Left(), 4800 + 600 * 8);
  EXPECT_EQ(m.Command1.Caption(), "Set New Game");
  EXPECT_EQ(m.CheckResults.Caption(), " Check Results");
  EXPECT_EQ(m.Command1.BackColour(), colour::Red);
  EXPECT_TRUE(m.Command1.HasFocus());
  EXPECT_FALSE(m.StepIt.Visible());
  EXPECT_FALSE(m.Label6.Visible());
  EXPECT_TRUE(m.Label5.Visible());
  EXPECT_EQ(m.Text1.ToolTip(), "Enter Perm value for type [2] puzzle as selected");
  EXPECT_EQ(m.Label13.GetFont(), (Font{"MS Sans Serif", 8.25, true, false}));
  int lines = 0;
  for (const auto& line : m.Lines) lines += line != nullptr;
  EXPECT_EQ(lines, 16);
  EXPECT_EQ(m.Lines[16]->X2(), 10120);
}

TEST_F(BoardOpsTest, ClearBoardEmptiesTheBoxesAndKeepsGivensAndAnswers) {
  const auto answers = program.Board().BoxAnswer;
  Inside().Board().InStepMode = 1;
  Inside().Board().StepCount = 4;
  Inside().Board().AnswersMissing = 1;
  program.Main().StepMode.SetCaption("In Step Mode");
  program.Main().Label6.SetVisible(true);
  program.Main().H3(3).SetToolTip("kept");
  Inside().Board().ActiveBox = 17;
  Inside().Ops().ClearBoard();
  EXPECT_EQ(program.Board().InStepMode, 0);
  EXPECT_EQ(program.Board().StepCount, 0);
  EXPECT_EQ(program.Board().AnswersMissing, 0);
  EXPECT_EQ(program.Main().StepMode.Caption(), "Start Step Mode");
  EXPECT_FALSE(program.Main().Label6.Visible());
  EXPECT_EQ(program.Board().BoxAnswer, answers);
  EXPECT_EQ(program.Board().ActiveBox, 17);
  EXPECT_EQ(program.Main().H3(3).ToolTip(), "kept");
  for (int b = 1; b <= 81; ++b) {
    EXPECT_TRUE(program.Board().BoxValue.Blank(b));
    EXPECT_EQ(program.Main().H1(b).Caption(), "");
    EXPECT_EQ(program.Board().BoxChoices[b], 0);
  }
  // The fore colours of the givens stay blue.
  EXPECT_EQ(program.Main().H1(1).ForeColour(), colour::Blue);
}

TEST_F(BoardOpsTest, ShowBoxNosNumbersTheChoicesGridWithoutMovingTheFocus) {
  program.Main().ShowBoxNos.RaiseClick();
  EXPECT_EQ(program.Main().H3(1).Text(), "1");
  EXPECT_EQ(program.Main().H3(81).Text(), "81");
  EXPECT_TRUE(program.Main().Command1.HasFocus());
  program.Main().Workings.RaiseClick();  // the next display of choices replaces the numbers
  EXPECT_EQ(program.Main().H3(81).Text(), program.Board().ChoicesText(81));
}

TEST_F(BoardOpsTest, BoxColourDirectionIsDecidedByTheFirstTwoPuzzleBoxes) {
  struct Case {
    const char* name;
    Colour box1, box2, boxColour, expected;
  };
  const Case cases[] = {
      {"BothWhiteTurnsCyan", colour::White, colour::White, colour::White, colour::Cyan},
      {"CyanTurnsWhite", colour::Cyan, colour::Cyan, colour::Cyan, colour::White},
      {"YellowHighlightTurnsWhiteEvenWhenAlreadyWhite", colour::Yellow, colour::White, colour::White,
       colour::White},
      {"GreenSecondBoxTurnsWhite", colour::White, colour::Green, colour::White, colour::White},
      {"BlueFlagTurnsWhite", colour::Blue, colour::Red, colour::Cyan, colour::White},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Inside().Board().BoxColour = c.boxColour;
    program.Main().H1(1).SetBackColour(c.box1);
    program.Main().H1(2).SetBackColour(c.box2);
    program.Main().AlternateColour.RaiseClick();
    EXPECT_EQ(program.Board().BoxColour, c.expected);
    for (int b = 1; b <= 81; ++b) {
      EXPECT_EQ(program.Main().H1(b).BackColour(), c.expected);
      EXPECT_EQ(program.Main().H3(b).BackColour(), c.expected);
    }
  }
}

TEST_F(BoardOpsTest, ClearColoursRepaintsAndFocusesSetNewGameOnlyWhenShown) {
  program.Main().H1(5).SetBackColour(colour::Yellow);
  program.Main().H3(7).SetBackColour(colour::White);
  program.Main().Workings.SetFocus();
  program.Main().Command1.SetVisible(false);
  program.Main().ClearBoxCol.RaiseClick();
  EXPECT_EQ(program.Main().H1(5).BackColour(), colour::Cyan);
  EXPECT_EQ(program.Main().H3(7).BackColour(), colour::Cyan);
  EXPECT_TRUE(program.Main().Workings.HasFocus());
  program.Main().Command1.SetVisible(true);
  program.Main().ClearBoxCol.RaiseClick();
  EXPECT_TRUE(program.Main().Command1.HasFocus());
}

}  // namespace
}  // namespace kvx

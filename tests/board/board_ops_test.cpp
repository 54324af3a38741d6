// board_ops_test.cpp: the main window at start, clearing the board, box numbers, the box colour and Clear
// Colours.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kvx {
namespace {

using test::ProgramTest;

class BoardOpsTest : public ProgramTest {};

TEST_F(BoardOpsTest, WindowOpensAsDesigned) {
  SudokuMain& m = program.main;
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
  const auto answers = program.board.BoxAnswer;
  program.board.InStepMode = 1;
  program.board.StepCount = 4;
  program.board.AnswersMissing = 1;
  program.main.StepMode.SetCaption("In Step Mode");
  program.main.Label6.SetVisible(true);
  program.main.H3(3).SetToolTip("kept");
  program.board.ActiveBox = 17;
  program.ops.ClearBoard();
  EXPECT_EQ(program.board.InStepMode, 0);
  EXPECT_EQ(program.board.StepCount, 0);
  EXPECT_EQ(program.board.AnswersMissing, 0);
  EXPECT_EQ(program.main.StepMode.Caption(), "Start Step Mode");
  EXPECT_FALSE(program.main.Label6.Visible());
  EXPECT_EQ(program.board.BoxAnswer, answers);
  EXPECT_EQ(program.board.ActiveBox, 17);
  EXPECT_EQ(program.main.H3(3).ToolTip(), "kept");
  for (int b = 1; b <= 81; ++b) {
    EXPECT_TRUE(program.board.BoxValue.Blank(b));
    EXPECT_EQ(program.main.H1(b).Caption(), "");
    EXPECT_EQ(program.board.BoxChoices[b], 0);
  }
  // The fore colours of the givens stay blue.
  EXPECT_EQ(program.main.H1(1).ForeColour(), colour::Blue);
}

TEST_F(BoardOpsTest, ShowBoxNosNumbersTheChoicesGridWithoutMovingTheFocus) {
  program.ops.ShowBoxNos_Click();
  EXPECT_EQ(program.main.H3(1).Text(), "1");
  EXPECT_EQ(program.main.H3(81).Text(), "81");
  EXPECT_TRUE(program.main.Command1.HasFocus());
  program.main.Workings.RaiseClick();  // the next display of choices replaces the numbers
  EXPECT_EQ(program.main.H3(81).Text(), program.board.ChoicesText(81));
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
    program.board.BoxColour = c.boxColour;
    program.main.H1(1).SetBackColour(c.box1);
    program.main.H1(2).SetBackColour(c.box2);
    program.main.AlternateColour.RaiseClick();
    EXPECT_EQ(program.board.BoxColour, c.expected);
    for (int b = 1; b <= 81; ++b) {
      EXPECT_EQ(program.main.H1(b).BackColour(), c.expected);
      EXPECT_EQ(program.main.H3(b).BackColour(), c.expected);
    }
  }
}

TEST_F(BoardOpsTest, ClearColoursRepaintsAndFocusesSetNewGameOnlyWhenShown) {
  program.main.H1(5).SetBackColour(colour::Yellow);
  program.main.H3(7).SetBackColour(colour::White);
  program.main.Workings.SetFocus();
  program.main.Command1.SetVisible(false);
  program.main.ClearBoxCol.RaiseClick();
  EXPECT_EQ(program.main.H1(5).BackColour(), colour::Cyan);
  EXPECT_EQ(program.main.H3(7).BackColour(), colour::Cyan);
  EXPECT_TRUE(program.main.Workings.HasFocus());
  program.main.Command1.SetVisible(true);
  program.main.ClearBoxCol.RaiseClick();
  EXPECT_TRUE(program.main.Command1.HasFocus());
}

}  // namespace
}  // namespace kvx

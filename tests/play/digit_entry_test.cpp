// digit_entry_test.cpp: selecting boxes, keying digits, Key Press ? and the completion of a game by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kvx {
namespace {

using test::ProgramTest;

class DigitEntryTest : public ProgramTest {
 protected:
  void Click(int box) { program.Main().H1(box).RaiseClick(); }
  void Key(char c) { program.Main().Command1.RaiseKeyPress(c); }
  Label& H1(int box) { return program.Main().H1(box); }
  int Answer(int box) const { return program.Board().BoxAnswer[box]; }
  char AnswerKey(int box) const { return static_cast<char>('0' + Answer(box)); }
  char WrongKey(int box) const { return static_cast<char>('0' + Answer(box) % 9 + 1); }
  std::vector<int> Blanks() const {
    std::vector<int> blanks;
    for (int b = 1; b <= 81; ++b) {
      if (program.Board().BoxGiven[b] == 0) blanks.push_back(b);
    }
    return blanks;
  }
  int Given() const {
    for (int b = 1; b <= 81; ++b) {
      if (program.Board().BoxGiven[b] > 0) return b;
    }
    return 0;
  }
  // Keys the answer into every blank box but the last, which is left selected and blank.
  int FillAllButOne() {
    const std::vector<int> blanks = Blanks();
    for (std::size_t i = 0; i + 1 < blanks.size(); ++i) {
      Click(blanks[i]);
      Key(AnswerKey(blanks[i]));
    }
    Click(blanks.back());
    return blanks.back();
  }
};

TEST_F(DigitEntryTest, SelectingABoxHighlightsItAndGivesTheFocusToSetNewGame) {
  const std::vector<int> blanks = Blanks();
  program.Main().Label12.SetVisible(true);
  program.Main().Command1.SetVisible(false);
  program.Main().Workings.SetFocus();
  Click(blanks[0]);
  Click(blanks[1]);
  EXPECT_EQ(program.Board().ActiveBox, blanks[1]);
  EXPECT_EQ(H1(blanks[1]).BackColour(), colour::Yellow);
  EXPECT_EQ(H1(blanks[0]).BackColour(), program.Board().BoxColour);
  EXPECT_FALSE(program.Main().Label12.Visible());
  EXPECT_TRUE(program.Main().Command1.Visible());
  EXPECT_TRUE(program.Main().Command1.HasFocus());
}

TEST_F(DigitEntryTest, ClickingAGivenChangesNothing) {
  const int blank = Blanks()[0];
  Click(blank);
  program.Main().Label12.SetVisible(true);
  Click(Given());
  EXPECT_EQ(program.Board().ActiveBox, blank);
  EXPECT_EQ(H1(blank).BackColour(), colour::Yellow);
  EXPECT_EQ(H1(Given()).BackColour(), colour::Cyan);
  EXPECT_TRUE(program.Main().Label12.Visible());
}

TEST_F(DigitEntryTest, RightHandBoxesTurnWhiteAndLeaveThePreviousOneCyan) {
  program.Main().AlternateColour.RaiseClick();  // BoxColour white
  program.Main().H3(5).RaiseClick();
  program.Main().H3(6).RaiseClick();
  EXPECT_EQ(program.Board().ActiveChoiceBox, 6);
  EXPECT_EQ(program.Main().H3(5).BackColour(), colour::Cyan);
  EXPECT_EQ(program.Main().H3(6).BackColour(), colour::White);
  program.Main().H3(6).RaiseClick();
  EXPECT_EQ(program.Main().H3(6).BackColour(), colour::White);
}

TEST_F(DigitEntryTest, KeyedDigitFillsTheActiveBoxAndTheChoicesFollow) {
  const int box = Blanks()[0];
  const int neighbour = Blanks()[1];  // the next blank box of the first row
  ASSERT_EQ(topo::RowOf(box), topo::RowOf(neighbour));
  Inside().Board().PuzzleFileLoaded = 1;
  Click(box);
  Key(AnswerKey(box));
  EXPECT_EQ(program.Board().BoxValue[box], Answer(box));
  EXPECT_EQ(H1(box).Caption(), std::string(1, AnswerKey(box)));
  EXPECT_EQ(H1(box).ForeColour(), colour::Black);
  EXPECT_EQ(H1(box).BackColour(), program.Board().BoxColour);
  EXPECT_EQ(program.Board().KeyDigit, std::string(1, AnswerKey(box)));
  EXPECT_EQ(program.Board().PuzzleFileLoaded, 0);
  EXPECT_EQ(program.Board().BoxChoices[box], 0);
  EXPECT_EQ(program.Board().BoxChoices[neighbour] & topo::Bit(Answer(box)), 0);

  // The box stays active: the next digit replaces the first, and 0 empties it with its choices back at once.
  Key(WrongKey(box));
  EXPECT_EQ(program.Board().BoxValue[box], Answer(box) % 9 + 1);
  Key('0');
  EXPECT_TRUE(program.Board().BoxValue.Blank(box));
  EXPECT_EQ(H1(box).Caption(), "");
  EXPECT_EQ(program.Board().KeyDigit, "");
  EXPECT_NE(program.Board().BoxChoices[box] & topo::Bit(Answer(box)), 0);
  EXPECT_EQ(program.Board().BlankCount, static_cast<int>(Blanks().size()));
}

TEST_F(DigitEntryTest, OtherKeysOnlyMoveTheFocus) {
  const int box = Blanks()[0];
  Click(box);
  Key('5');
  Inside().Board().PuzzleFileLoaded = 1;
  program.Main().Workings.SetFocus();
  for (const char c : {'a', ' ', '/', ':'}) Key(c);
  EXPECT_EQ(program.Board().BoxValue[box], 5);
  EXPECT_EQ(program.Board().KeyDigit, "5");
  EXPECT_EQ(program.Board().PuzzleFileLoaded, 1);
  EXPECT_TRUE(program.Main().Command1.HasFocus());
}

TEST_F(DigitEntryTest, DigitOnAGivenChangesNoBoxButStillCounts) {
  // After a new game the active box may be a given; its blue digit refuses the key.
  const int given = Given();
  Inside().Board().ActiveBox = given;
  Inside().Board().PuzzleFileLoaded = 1;
  Inside().Board().BlankCount = -1;
  const Grid before = program.Board().BoxValue;
  Key(WrongKey(given));
  EXPECT_EQ(program.Board().BoxValue, before);
  EXPECT_EQ(H1(given).Caption(), std::to_string(Answer(given)));
  EXPECT_EQ(program.Board().PuzzleFileLoaded, 0);
  EXPECT_EQ(program.Board().BlankCount, static_cast<int>(Blanks().size()));
}

TEST_F(DigitEntryTest, CountBlanksCountsBlankBoxesAndBoxesWithChoices) {
  // Box 9 is blank with no choice left: a blank, but not a box with choices.
  test::SetBoard(program,
                 "12345678. ........9 ......... ......... ......... ......... ......... ......... .........");
  Inside().Digits().CountBlanks();
  EXPECT_EQ(program.Board().BlankCount, 72);
  EXPECT_EQ(program.Board().UnusedCount, 71);
}

TEST_F(DigitEntryTest, KeyPressCheckMarksEachDigitRightOrWrong) {
  struct Case {
    const char* name;
    bool right;  // key the answer; else a wrong digit
    bool zero;   // key 0
    Colour expected;
  };
  const std::vector<Case> cases = {
      {"RightDigit_Green", true, false, colour::Green},
      {"WrongDigit_Red", false, false, colour::Red},
      {"KeyZero_Red", false, true, colour::Red},
  };
  program.Main().Check1.SetValue(1);
  const int box = Blanks()[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(box);
    Key(c.zero ? '0' : c.right ? AnswerKey(box) : WrongKey(box));
    EXPECT_EQ(H1(box).BackColour(), c.expected);
  }
}

TEST_F(DigitEntryTest, TickingKeyPressCheckAppliesTheLastDigitAgain) {
  const std::vector<int> blanks = Blanks();
  // No digit keyed since the start: the selected box is emptied and marked wrong.
  Click(blanks[1]);
  program.Main().H1(blanks[5]).SetBackColour(colour::Green);
  program.Main().Workings.SetFocus();
  program.Main().Check1.SetValue(1);
  EXPECT_EQ(H1(blanks[1]).Caption(), "");
  EXPECT_EQ(H1(blanks[1]).BackColour(), colour::Red);
  EXPECT_EQ(H1(blanks[5]).BackColour(), colour::Cyan);  // Clear Colours ran first
  EXPECT_TRUE(program.Main().Command1.HasFocus());

  // A digit keyed earlier goes into the box selected since, and the choices follow it.
  Click(blanks[0]);
  Key(AnswerKey(blanks[0]));
  Click(blanks[1]);
  program.Main().Workings.SetFocus();
  program.Main().Check1.SetValue(0);
  EXPECT_EQ(program.Board().BoxValue[blanks[1]], Answer(blanks[0]));
  EXPECT_EQ(H1(blanks[1]).BackColour(), colour::Cyan);
  EXPECT_EQ(program.Board().BoxChoices[blanks[1]], 0);
  EXPECT_TRUE(program.Main().Command1.HasFocus());
}

TEST_F(DigitEntryTest, MouseUpOnKeyPressCheckPlacesOnlyWhenUnticked) {
  const std::vector<int> blanks = Blanks();
  Click(blanks[0]);
  Key('4');
  Click(blanks[1]);
  program.Main().Check1.SetValue(1);  // puts 4 into the second box, marked
  Click(blanks[2]);
  program.Main().Workings.SetFocus();
  program.Main().Check1.RaiseMouseUp();  // ticked: only the focus moves
  EXPECT_TRUE(program.Board().BoxValue.Blank(blanks[2]));
  EXPECT_EQ(H1(blanks[2]).BackColour(), colour::Yellow);
  EXPECT_TRUE(program.Main().Command1.HasFocus());

  program.Main().Check1.SetValue(0);
  Click(blanks[3]);
  program.Main().Check1.RaiseMouseUp();
  EXPECT_EQ(program.Board().BoxValue[blanks[3]], 4);
  EXPECT_EQ(H1(blanks[3]).BackColour(), colour::Cyan);
}

TEST_F(DigitEntryTest, CompletionFiresOnEveryDigitKeyOnAFullBoard) {
  const int last = FillAllButOne();
  EXPECT_FALSE(program.Main().Label6.Visible());
  EXPECT_TRUE(program.Board().IntAnswersFileName.empty());

  // A wrong last digit completes the game all the same.
  Key(WrongKey(last));
  EXPECT_EQ(program.Board().BlankCount, 0);
  EXPECT_TRUE(program.Main().Label6.Visible());
  EXPECT_FALSE(program.Main().Label11.Visible());
  const std::string name = program.Board().IntAnswersFileName;
  ASSERT_EQ(name.substr(0, 10), "AnsIntProg");
  const std::string first = Read(name);
  EXPECT_NE(first.find(std::string("\r\n\r\nSolved answers to IntProg") + name.substr(10, 10) +
                       " 03-29-2006 14:05:09\r\n"),
            std::string::npos);

  // Each further digit on the full board writes the file anew, right digit or not.
  std::filesystem::remove(PathOf(name));
  platform.clock.second = 10;
  Key(AnswerKey(last));
  EXPECT_NE(Read(name).find("14:05:10"), std::string::npos);
  std::filesystem::remove(PathOf(name));
  Key(WrongKey(last));
  EXPECT_TRUE(std::filesystem::exists(PathOf(name)));
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DigitEntryTest, CompletionOfALoadedPuzzleShowsTheEndTimeAndWritesItsAnswersFile) {
  Write("Game.txt", test::CrLfLines({"53..7....", "6..195...", ".98....6.", "8...6...3", "4..8.3..1",
                                     "7...2...6", ".6....28.", "...419..5", "....8..79"}));
  program.SelectPuzzleFile(PathOf("Game.txt"), "Game.txt");
  ASSERT_TRUE(program.LoadSelectedPuzzle());
  const std::string solution =
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
  for (int b = 1; b <= 81; ++b) Inside().Board().BoxAnswer[b] = solution[b - 1] - '0';
  program.Main().Label11.SetCaption("14:00:00");
  FillAllButOne();
  Key(AnswerKey(Blanks().back()));
  EXPECT_TRUE(program.Main().Label6.Visible());
  EXPECT_TRUE(program.Main().Label11.Visible());
  EXPECT_EQ(program.Main().Label11.Caption(), "14:00:00");
  EXPECT_TRUE(program.Board().IntAnswersFileName.empty());
  EXPECT_EQ(Read("AnswersGame.txt").substr(0, 11), "53..7....\r\n");
}

}  // namespace
}  // namespace kvx

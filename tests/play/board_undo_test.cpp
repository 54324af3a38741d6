// board_undo_test.cpp: every kind of change to the board undone and redone with the keys, the steps a solve
// waiting at a pause makes, the history's bound, and the arrow, Delete and Backspace keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;
using test::ProgramTest;

// What a person sees of the board, and what the handlers show beside it.
struct Seen {
  BoardSnapshot board;
  BoxArray<std::uint16_t> choices;
  int activeBox;

  bool operator==(const Seen& o) const {
    return board.SameBoard(o.board) && board.back == o.board.back && choices == o.choices &&
           activeBox == o.activeBox;
  }
};

// Where two looks differ, for a failure's message.
std::string Differences(const Seen& a, const Seen& b) {
  std::string out;
  const auto note = [&out](bool differ, const char* what) {
    if (differ) out += std::string(" ") + what;
  };
  note(!(a.board.values == b.board.values), "digits");
  note(a.board.choices != b.board.choices || a.choices != b.choices, "choices");
  note(a.board.given != b.board.given, "givens");
  note(a.board.answer != b.board.answer, "answers");
  note(a.board.captions != b.board.captions, "captions");
  note(a.board.back != b.board.back, "back-colours");
  note(a.board.fore != b.board.fore, "fore-colours");
  note(a.board.allDone != b.board.allDone, "all-done");
  note(a.board.outcome != b.board.outcome, "outcome");
  note(a.board.puzzleFileLoaded != b.board.puzzleFileLoaded, "loaded");
  note(a.board.answersMissing != b.board.answersMissing, "answers-missing");
  note(a.board.selectedPuzzlePath != b.board.selectedPuzzlePath, "path");
  note(a.board.selectedFileCaption != b.board.selectedFileCaption, "file-caption");
  note(a.activeBox != b.activeBox, "active-box");
  return out;
}

class BoardUndoTest : public ProgramTest {
 public:
  // The cases' steps reach the program as a test does.
  using ProgramTest::folder;
  using ProgramTest::platform;
  using ProgramTest::program;

  Seen Look() {
    return {TakeSnapshot(program.Board(), program.Main(), program.Files()), program.Board().BoxChoices,
            program.Board().ActiveBox};
  }
  void Press(int code, int shift = 0) { program.Main().RaiseKeyDown(code, shift); }
  void Undo() { Press('Z', key::CtrlMask); }
  void Redo() { Press('Y', key::CtrlMask); }
  void Key(char c) { program.Main().Command1.RaiseKeyPress(c); }
  int FirstBlank() const {
    for (int b = 1; b <= 81; ++b) {
      if (program.Board().BoxGiven[b] == 0) return b;
    }
    return 0;
  }
  // A fixture under the fixtures' folder, copied into the program's.
  void Fixture(const std::string& path) {
    const fs::path from = fs::path(KVX_FIXTURES_DIR) / path;
    fs::copy_file(from, folder.Path() / from.filename());
  }
  void Open(const std::string& name) {
    program.Main().SudokuDirectory.RaiseClick();
    program.DirForm().Dir1.SetPath(folder.Text());
    program.DirForm().File1.SetFileName(name);
    program.DirForm().File1.RaiseClick();
    program.DirForm().File1.RaiseDblClick();
  }
};

struct Case {
  const char* name;
  std::function<void(BoardUndoTest&)> before;  // what leads up to the change
  std::function<void(BoardUndoTest&)> change;
};

class BoardUndoCases : public BoardUndoTest, public ::testing::WithParamInterface<Case> {};

const std::vector<Case> kCases{
    {"DigitKeyed", [](BoardUndoTest& t) { t.program.Main().H1(t.FirstBlank()).RaiseClick(); },
     [](BoardUndoTest& t) { t.Key('5'); }},
    {"DigitEmptied",
     [](BoardUndoTest& t) {
       t.program.Main().H1(t.FirstBlank()).RaiseClick();
       t.Key('5');
     },
     [](BoardUndoTest& t) { t.Key('0'); }},
    {"DigitCheckedAsKeyed",
     [](BoardUndoTest& t) {
       t.program.Main().Check1.SetValue(1);
       t.program.Main().H1(t.FirstBlank()).RaiseClick();
     },
     [](BoardUndoTest& t) { t.Key('3'); }},
    {"LastDigitKeyed",
     [](BoardUndoTest& t) {
       // Every blank box answered but one, which the change fills: "ALL DONE!" comes and goes with it.
       int last = 0;
       for (int b = 1; b <= 81; ++b) {
         if (t.program.Board().BoxGiven[b] > 0) continue;
         last = b;
       }
       for (int b = 1; b < last; ++b) {
         if (t.program.Board().BoxGiven[b] > 0) continue;
         t.program.Main().H1(b).RaiseClick();
         t.Key(static_cast<char>('0' + t.program.Board().BoxAnswer[b]));
       }
       t.program.Main().H1(last).RaiseClick();
     },
     [](BoardUndoTest& t) {
       t.Key(static_cast<char>('0' + t.program.Board().BoxAnswer[t.program.Board().ActiveBox]));
       ASSERT_TRUE(t.program.Main().Label6.Visible());
     }},
    {"SetNewGame", [](BoardUndoTest& t) { t.program.Main().H1(t.FirstBlank()).RaiseClick(); },
     [](BoardUndoTest& t) { t.program.Main().Command1.RaiseClick(); }},
    {"RandomBlanksTicked", [](BoardUndoTest&) {},
     [](BoardUndoTest& t) { t.program.Main().RndBlanks.SetValue(1); }},
    {"BoardEmptiedAsDirOpens", [](BoardUndoTest&) {},
     [](BoardUndoTest& t) { t.program.Main().SudokuDirectory.RaiseClick(); }},
    {"PuzzleLoaded",
     [](BoardUndoTest& t) {
       t.Fixture("solver/SudokuRules39.txt");
       t.program.Main().SudokuDirectory.RaiseClick();
       t.program.DirForm().Dir1.SetPath(t.folder.Text());
       t.program.DirForm().File1.SetFileName("SudokuRules39.txt");
       t.program.DirForm().File1.RaiseClick();
     },
     [](BoardUndoTest& t) {
       t.program.DirForm().File1.RaiseDblClick();
       ASSERT_EQ(t.program.Main().SelectedFile.Caption(), "Loaded SudokuRules39.txt");
     }},
    {"SolvedByTheRules", [](BoardUndoTest&) {},
     [](BoardUndoTest& t) {
       t.program.Main().Solvit.RaiseClick();
       ASSERT_TRUE(t.program.Main().Label6.Visible());
     }},
    {"SolvedWithASearch",
     [](BoardUndoTest& t) {
       t.Fixture("searches/SudokuSearch01.txt");
       t.Open("SudokuSearch01.txt");
       // The long search taken, the grid copy declined.
       t.platform.fallbackAnswer = [](Question q) {
         return q == Question::LongSearch ? Answer::Yes : Answer::No;
       };
     },
     [](BoardUndoTest& t) {
       ASSERT_EQ(t.program.Main().SelectedFile.Caption(), "Loaded SudokuSearch01.txt");
       t.program.Main().Solvit.RaiseClick();
       ASSERT_GT(t.program.Perm().PermsTried, 0);
     }},
};

TEST_P(BoardUndoCases, UndoPutsTheBoardBackAndRedoBringsTheChangeAgain) {
  GetParam().before(*this);
  const Seen before = Look();
  GetParam().change(*this);
  const Seen after = Look();
  ASSERT_FALSE(before == after) << "the change changed nothing";
  Undo();
  EXPECT_TRUE(Look() == before) << "Ctrl+Z:" << Differences(Look(), before);
  Redo();
  EXPECT_TRUE(Look() == after) << "Ctrl+Y:" << Differences(Look(), after);
  Undo();
  Press('Z', key::CtrlMask | key::ShiftMask);
  EXPECT_TRUE(Look() == after) << "Ctrl+Shift+Z:" << Differences(Look(), after);
}

INSTANTIATE_TEST_SUITE_P(EveryChange, BoardUndoCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST_F(BoardUndoTest, GivensAndTheirBlueComeBackWithTheGameTheyBelongTo) {
  const BoxArray<int> givens = program.Board().BoxGiven;
  const Grid digits = program.Board().BoxValue;
  const std::string startGrid = program.Board().StartGrid[FirstBlank()];
  program.Main().RndBlanks.SetValue(1);
  ASSERT_NE(program.Board().BoxGiven, givens);
  Undo();
  EXPECT_EQ(program.Board().BoxGiven, givens);
  EXPECT_EQ(program.Board().BoxValue, digits);
  for (int b = 1; b <= 81; ++b) {
    EXPECT_EQ(program.Main().H1(b).ForeColour(), givens[b] > 0 ? colour::Blue : colour::Black) << "box " << b;
  }
  EXPECT_EQ(program.Board().StartGrid[FirstBlank()], startGrid);
}

TEST_F(BoardUndoTest, ANewChangeAfterAnUndoDropsTheStepsToRedo) {
  program.Main().H1(FirstBlank()).RaiseClick();
  Key('4');
  Key('6');
  Undo();
  EXPECT_EQ(program.Board().BoxValue[FirstBlank()], 4);
  Key('7');
  const Seen seven = Look();
  Redo();
  EXPECT_TRUE(Look() == seven) << "nothing is left to redo";
  Undo();
  Undo();
  EXPECT_TRUE(program.Board().BoxValue.Blank(FirstBlank()));
  Undo();
  EXPECT_TRUE(program.Board().BoxValue.Blank(FirstBlank())) << "the first game dealt is no step";
}

TEST_F(BoardUndoTest, AKeyThatChangesNothingIsNoStep) {
  int given = 1;
  while (program.Board().BoxGiven[given] == 0) ++given;
  Inside().Board().ActiveBox = given;
  Key('5');  // refused: a given
  EXPECT_EQ(program.UndoHistory().UndoSteps(), 0u);
  Key('x');
  EXPECT_EQ(program.UndoHistory().UndoSteps(), 0u);
}

TEST_F(BoardUndoTest, TheHistoryKeepsTheLatestThousandSteps) {
  program.Main().H1(FirstBlank()).RaiseClick();
  for (std::size_t i = 0; i < BoardHistory::kLimit + 5; ++i) Key(static_cast<char>('1' + i % 9));
  EXPECT_EQ(program.UndoHistory().UndoSteps(), BoardHistory::kLimit);
  for (std::size_t i = 0; i < BoardHistory::kLimit; ++i) Undo();
  // The oldest five are gone: the box keeps the digit its fifth key put there.
  EXPECT_EQ(program.Board().BoxValue[FirstBlank()], 5);
}

TEST_F(BoardUndoTest, TheKeysDoNothingDuringAStepPauseAndTheWholeSolveIsOneStep) {
  const Seen before = Look();
  program.Main().StepMode.RaiseClick();
  int pauses = 0;
  platform.fallbackYield = [&] {
    ++pauses;
    const Seen paused = Look();
    Undo();
    EXPECT_TRUE(Look() == paused) << "Ctrl+Z at a pause";
    program.Main().StepIt.RaiseClick();
  };
  program.Main().Solvit.RaiseClick();
  platform.fallbackYield = nullptr;
  ASSERT_GT(pauses, 1);
  ASSERT_TRUE(program.Main().Label6.Visible());
  Undo();
  // Step mode stays on, as it was switched on before the solve.
  EXPECT_TRUE(Look() == before);
  EXPECT_EQ(program.UndoHistory().UndoSteps(), 0u);
}

TEST_F(BoardUndoTest, ANewGameDuringAPauseEndsTheSolveAndBothAreSteps) {
  const Seen before = Look();
  program.Main().StepMode.RaiseClick();
  platform.fallbackYield = [&] { program.Main().Command1.RaiseClick(); };
  program.Main().Solvit.RaiseClick();
  platform.fallbackYield = nullptr;
  EXPECT_EQ(program.UndoHistory().UndoSteps(), 2u);
  Undo();
  Undo();
  EXPECT_TRUE(Look() == before);
}

TEST_F(BoardUndoTest, ArrowsMoveTheSelectionOverTheGivensAndStopAtTheEdges) {
  // A board whose row 1 has givens at columns 2 and 3, and whose box 1 is blank.
  test::SetBoard(program,
                 ".23......"
                 "........."
                 "........."
                 "........."
                 "........."
                 "........."
                 "........."
                 "........."
                 ".........");
  program.Main().H1(1).RaiseClick();
  Press(key::Left);
  EXPECT_EQ(program.Board().ActiveBox, 1) << "the left edge";
  Press(key::Up);
  EXPECT_EQ(program.Board().ActiveBox, 1) << "the top edge";
  Press(key::Right);
  EXPECT_EQ(program.Board().ActiveBox, 4) << "over the two givens";
  EXPECT_EQ(program.Main().H1(4).BackColour(), colour::Yellow);
  EXPECT_EQ(program.Main().H1(1).BackColour(), program.Board().BoxColour);
  Press(key::Down);
  EXPECT_EQ(program.Board().ActiveBox, 13);
  for (int i = 0; i < 12; ++i) Press(key::Down);
  EXPECT_EQ(program.Board().ActiveBox, 76) << "the bottom edge";
  for (int i = 0; i < 12; ++i) Press(key::Right);
  EXPECT_EQ(program.Board().ActiveBox, 81) << "the right edge";
  EXPECT_TRUE(program.Main().Command1.HasFocus());
  Key('7');
  EXPECT_EQ(program.Board().BoxValue[81], 7) << "the next digit lands in the box the arrows chose";
}

TEST_F(BoardUndoTest, DeleteAndBackspaceEmptyTheSelectedBoxAsZeroDoes) {
  for (const int code : {key::Delete, key::Back}) {
    SCOPED_TRACE(code);
    const int box = FirstBlank();
    program.Main().Check1.SetValue(1);
    program.Main().H1(box).RaiseClick();
    Key('5');
    Press(code);
    EXPECT_TRUE(program.Board().BoxValue.Blank(box));
    EXPECT_EQ(program.Main().H1(box).Caption(), "");
    EXPECT_EQ(program.Main().H1(box).BackColour(), colour::Red) << "as 0 turns it with Key Press ? ticked";
    EXPECT_NE(program.Board().BoxChoices[box], 0) << "its choices at once";
    program.Main().Check1.SetValue(0);
  }
}

TEST_F(BoardUndoTest, KeysTheWindowDoesNotUseAreLeftToTheControls) {
  const Seen before = Look();
  for (const auto& [code, shift] : std::vector<std::pair<int, int>>{{'A', key::CtrlMask},
                                                                    {'Z', key::CtrlMask | key::AltMask},
                                                                    {key::Left, key::ShiftMask},
                                                                    {'Z', 0}}) {
    EXPECT_EQ(program.Main().RaiseKeyDown(code, shift), code) << code << " with " << shift;
  }
  EXPECT_TRUE(Look() == before);
}

}  // namespace
}  // namespace kvx

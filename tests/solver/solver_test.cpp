// solver_test.cpp: Solve It, the rule loop and its stall, step mode, and abandoning a paused solve.
#include <filesystem>

#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

using test::ProgramTest;

class SolverTest : public ProgramTest {
 protected:
  // The solved grid with its first `blanks` boxes emptied: the rules fill each with one placement.
  void SetNearlySolved(int blanks) {
    std::string board = test::kSolved;
    for (int b = 0; b < blanks; ++b) board[static_cast<std::size_t>(b)] = '.';
    test::SetBoard(program, board);
  }
  void QueueSteps(int steps) {
    for (int i = 0; i < steps; ++i)
      platform.yieldActions.push_back([this] { program.Main().StepIt.RaiseClick(); });
  }
  SudokuMain& main() { return program.Main(); }
  bool SolveItControlsShown() {
    return main().Check1.Visible() && main().Command1.Visible() && main().RndBlanks.Visible() &&
           main().Rules.Visible();
  }
};

TEST_F(SolverTest, FullOrRuleSolvedGridFinishesWithoutQuestions) {
  for (const int blanks : {0, 3}) {
    SCOPED_TRACE(blanks);
    SetNearlySolved(blanks);
    main().Solvit.RaiseClick();
    EXPECT_EQ(test::ShownGrid(program), test::kSolved);
    EXPECT_TRUE(main().Label6.Visible());
    EXPECT_EQ(main().Label6.Caption(), "ALL DONE!");
    EXPECT_EQ(main().Label10.Caption(), "Start at 14:05:09");
    EXPECT_EQ(main().Label11.Caption(), "End at  14:05:09");
    EXPECT_TRUE(main().Label11.Visible());
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_EQ(program.Board().PermMode, 0);
    EXPECT_TRUE(SolveItControlsShown());
    EXPECT_TRUE(main().Command1.HasFocus());
    EXPECT_FALSE(std::filesystem::exists(PathOf(kRecordsFileName)));
    EXPECT_FALSE(program.Board().IntAnswersFileName.empty());
    EXPECT_TRUE(std::filesystem::exists(PathOf(program.Board().IntAnswersFileName)));
  }
}

TEST_F(SolverTest, FirstStallGetsOneMorePassAndLaterStallsNone) {
  // No two-choice box: the search has one perm that places nothing, so the solve finishes at once.
  test::SetBoard(program, test::kNoTwoChoice);
  platform.answers = {Answer::No};  // the summary
  main().Solvit.RaiseClick();
  EXPECT_EQ(program.LastSolve().StallCount, 2);
  EXPECT_EQ(program.Board().PermMode, 1);
  ASSERT_EQ(platform.questions.size(),
            1u);  // only the summary: no warning, no grid copy for a board not from a file
  EXPECT_TRUE(platform.questions[0].text.starts_with("Be warned"));
  const auto lines = test::Lines(Read(kRecordsFileName));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "Perm\tUnfilled\tUnused\tBinary");
  EXPECT_EQ(lines[10], " \t1\t\t0\tbefore perms");
  EXPECT_TRUE(main().Label6.Visible());

  // Three two-choice boxes: every perm whose rule loop stalls with blanks left goes straight to the stall
  // point, with no second pass.
  test::SetBoard(program, test::kThreeBoxes);
  platform.answers = {Answer::No};
  main().Solvit.RaiseClick();
  int stalledPerms = 0;
  const auto records = test::Lines(Read(kRecordsFileName));
  for (std::size_t i = 14; i < records.size(); ++i) {
    const std::string& line = records[i];
    if (line.substr(line.find('\t') + 1, 2) != "0\t") ++stalledPerms;
  }
  EXPECT_GT(stalledPerms, 0);
  EXPECT_EQ(program.LastSolve().StallCount, 2 + stalledPerms);
}

TEST_F(SolverTest, StepModePausesAtEveryPlacementAndCountsThemInLabel8) {
  SetNearlySolved(3);
  main().StepMode.RaiseClick();
  EXPECT_EQ(main().StepMode.Caption(), "In Step Mode");
  EXPECT_TRUE(main().StepIt.Visible());
  const std::string startCaption = main().Label10.Caption();
  QueueSteps(3);
  main().StepIt.RaiseClick();  // no pause yet: Step starts the solve without Solve It's preparation
  EXPECT_EQ(program.Board().StepCount, 3);
  EXPECT_EQ(main().Label8.Caption(), "3");
  EXPECT_EQ(main().TrackIt.Caption(), "Single available, digit 4 to box 3 (row 1 col 3)");
  EXPECT_EQ(main().Label10.Caption(), startCaption);
  EXPECT_TRUE(SolveItControlsShown());
  EXPECT_TRUE(main().Label6.Visible());
  EXPECT_EQ(test::ShownGrid(program), test::kSolved);

  // After the solve Step starts nothing until step mode is switched off and on again.
  SetNearlySolved(1);
  main().StepIt.RaiseClick();
  EXPECT_EQ(program.Board().BoxValue[1], 0);
}

TEST_F(SolverTest, StepModeSwitchedOffDuringAPauseFinishesWithoutFurtherPauses) {
  SetNearlySolved(3);
  main().StepMode.RaiseClick();
  platform.yieldActions.push_back([this] { main().StepMode.RaiseClick(); });
  main().Solvit.RaiseClick();
  EXPECT_EQ(platform.yields, 1);
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), test::kSolved);
  EXPECT_FALSE(main().Label7.Visible());
  EXPECT_FALSE(main().Label8.Visible());
  EXPECT_TRUE(main().Label6.Visible());
}

// An action that changes the board during a pause first ends the paused solve: it places nothing more and
// writes no file, and Solve It's controls come back.
TEST_F(SolverTest, ActionsDuringAPauseAbandonThePausedSolve) {
  struct Case {
    const char* name;
    std::function<void(SudokuMain&)> action;
  };
  const std::vector<Case> cases{
      {"SetNewGame", [](SudokuMain& m) { m.Command1.RaiseClick(); }},
      {"DigitKey", [](SudokuMain& m) { m.Command1.RaiseKeyPress('4'); }},
      {"RandomBlanks", [](SudokuMain& m) { m.RndBlanks.SetValue(1 - m.RndBlanks.Value()); }},
      {"Dir", [](SudokuMain& m) { m.SudokuDirectory.RaiseClick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNearlySolved(3);
    Inside().Board().IntAnswersFileName.clear();
    if (program.Board().InStepMode == 0) main().StepMode.RaiseClick();
    std::string boardAfterAction;
    platform.yieldActions.push_back([this, &c, &boardAfterAction] {
      c.action(main());
      boardAfterAction = test::EncodeBoard(program.Board().BoxValue);
    });
    main().Solvit.RaiseClick();
    EXPECT_FALSE(program.Paused());
    EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), boardAfterAction);
    EXPECT_TRUE(SolveItControlsShown());
    EXPECT_TRUE(main().ShowBoxNos.Visible());
    EXPECT_FALSE(main().Label7.Visible());
    EXPECT_FALSE(main().Label6.Visible());
    EXPECT_TRUE(program.Board().IntAnswersFileName.empty());
  }
}

TEST_F(SolverTest, SolveItDuringAPauseRunsAFreshSolveAndTheFirstEndsUnseen) {
  SetNearlySolved(2);
  main().StepMode.RaiseClick();
  platform.yieldActions.push_back([this] {
    main().StepMode.RaiseClick();  // off: the nested solve runs without pauses
    main().Solvit.RaiseClick();
  });
  main().Solvit.RaiseClick();
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), test::kSolved);
  EXPECT_TRUE(main().Label6.Visible());
  EXPECT_TRUE(SolveItControlsShown());
  EXPECT_FALSE(program.Paused());
}

TEST_F(SolverTest, StepThatStartsASolveDuringAPauseAbandonsThePausedOne) {
  SetNearlySolved(2);
  main().StepMode.RaiseClick();
  platform.yieldActions.push_back([this] {
    main().StepMode.RaiseClick();  // off and on again: Step starts a solve of its own
    main().StepMode.RaiseClick();
    main().StepIt.RaiseClick();
  });
  QueueSteps(1);  // the pause of the new solve
  main().Solvit.RaiseClick();
  EXPECT_TRUE(platform.yieldActions.empty());
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), test::kSolved);
  EXPECT_EQ(program.Board().StepCount, 1);
  EXPECT_FALSE(program.Paused());
  EXPECT_TRUE(SolveItControlsShown());
}

TEST_F(SolverTest, ClosingTheWindowDuringAPauseEndsAtOnce) {
  SetNearlySolved(2);
  main().StepMode.RaiseClick();
  platform.yieldActions.push_back([this] { program.Unload(); });
  main().Solvit.RaiseClick();
  EXPECT_TRUE(platform.ended);
  EXPECT_FALSE(main().Label6.Visible());
  EXPECT_EQ(program.Board().BoxValue[2], 0);
}

TEST_F(SolverTest, PuzzleFileMovedBeforeTheFinishGoesToTheErrorWindowWithItsPath) {
  std::string board = test::kSolved;
  board[0] = '0';
  Write("SudokuGone.txt", test::PuzzleFileText(board));
  ASSERT_TRUE(test::LoadFile(program, PathOf("SudokuGone.txt"), "SudokuGone.txt"));
  std::filesystem::remove(PathOf("SudokuGone.txt"));
  main().Solvit.RaiseClick();
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label7.Caption(), PathOf("SudokuGone.txt"));
  EXPECT_FALSE(main().Label11.Visible());
  EXPECT_TRUE(SolveItControlsShown());
}

TEST_F(SolverTest, GridCopyOfAMovedPuzzleFileEndsTheSolveAtTheErrorWindow) {
  Write("SudokuThree.txt", test::PuzzleFileText(test::kThreeBoxes));
  ASSERT_TRUE(test::LoadFile(program, PathOf("SudokuThree.txt"), "SudokuThree.txt"));
  std::filesystem::remove(PathOf("SudokuThree.txt"));
  platform.answers = {Answer::Yes};  // the grid copy
  main().Solvit.RaiseClick();
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label7.Caption(), PathOf("SudokuThree.txt"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("SudokuThree[2].txt")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("AnswersSudokuThree.txt")));
  EXPECT_FALSE(main().Label11.Visible());
  EXPECT_TRUE(SolveItControlsShown());
}

TEST_F(SolverTest, SearchInAFolderThatCannotBeWrittenGoesToTheErrorWindowWithThePath) {
  test::SetBoard(program, test::kRectangle);
  platform.currentFolder = PathOf("gone");
  main().Solvit.RaiseClick();
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label7.Caption(), Utf8Text(folder.Path() / "gone" / kStatusFileName));
  EXPECT_EQ(program.ErrorForm().Label3.Caption(), "Error number 76");
  EXPECT_FALSE(main().Label6.Visible());
  EXPECT_TRUE(SolveItControlsShown());
  EXPECT_EQ(program.Board().PermGiven, 0);
}

}  // namespace
}  // namespace kvx

// error_window_test.cpp: the error window's texts, its advice, and what a report leaves behind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/error_window.h"
#include "support/test_support.h"

namespace kvx {
namespace {

using test::ProgramTest;

TEST(AdviceTest, ChosenByNumberOrByAContextBeginningWithProblem) {
  struct Case {
    const char* name;
    int number;
    const char* context;
    std::string advice;
  };
  const Case cases[] = {
      {"Overflow", 6, "", "You appear to have found an excessively large number"},
      {"NotFound", 53, "C:\\X.TXT", "File not found at stated location"},
      {"DiskIO", 57, "", "There may be something wrong with your disk"},
      {"DiskFull", 61, "", "The disk is full: free some space, or choose another folder"},
      {"Unavailable", 68, "", "Drive not ready"},
      {"NotReady", 71, "", "Drive not ready"},
      {"Denied", 70, "", "Are you trying to write to a Read-Only disk?"},
      {"Access", 75, "", "Are you trying to write to a Read-Only disk?"},
      {"PathNotFound", 76, "",
       "File Path not found. If you are in Directory and the filter is On, click it Off"},
      {"NotInTable", 52, "", kStandingAdvice},
      {"ProblemBeatsTheNumber", 53, "Problem Trying to Change Drive",
       "Drive not ready or your disk is corrupted"},
      {"ProblemInAnyCase", 52, "pRoBlEm at Welcome", "Drive not ready or your disk is corrupted"},
      {"ProblemMustLead", 53, "A Problem", "File not found at stated location"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AdviceFor(c.number, c.context, kStandingAdvice), c.advice);
  }
}

class ErrorWindowTest : public ProgramTest {};

TEST_F(ErrorWindowTest, ReportFillsTheWindowAndLeavesNoContextAndNoOpenFile) {
  platform.Files().Open(1, "open.txt", FileMode::Output);
  Inside().Errors().ErrorContext = "C:\\PUZZLES\\SUDOKU1.TXT";
  program.ReportError(RunTimeError(err::FileNotFound));
  const SudokuShowError& w = program.ErrorForm();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Caption(), "KVX Sudoku Error Message");
  EXPECT_EQ(w.Label2.Caption(), "File not found");
  EXPECT_EQ(w.Label3.Caption(), "Error number 53");
  EXPECT_EQ(w.Label7.Caption(), "C:\\PUZZLES\\SUDOKU1.TXT");
  EXPECT_EQ(w.Label1.Caption(), "File not found at stated location");
  EXPECT_EQ(program.Errors().ErrorContext, "");
  EXPECT_EQ(program.Errors().AdviceText, program.Errors().DefaultAdviceText);
  EXPECT_FALSE(platform.Files().IsOpen(1));
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_TRUE(platform.messages.empty());  // not modal: nothing waits for OK

  Inside().Errors().ErrorContext = "elsewhere";
  program.ReportError(RunTimeError(52));
  EXPECT_EQ(w.Label3.Caption(), "Error number 52");
  EXPECT_EQ(w.Label7.Caption(), "elsewhere");
  EXPECT_EQ(w.Label1.Caption(), kStandingAdvice);
}

// The double-click names the file chosen last, whatever the context says, unless the report is of a file
// no editor could open: then that file, until the next report.
TEST_F(ErrorWindowTest, DoubleClickOnTheContextShowsTheFileTheWindowNames) {
  enum class Failure { DriveChange, Editor };
  struct Case {
    const char* name;
    bool fileChosen;
    std::vector<Failure> failures;
    const char* shown;  // a name in the folder; none: the text of no file chosen
  };
  const Case cases[] = {
      {"NothingChosen_DriveChangeFails", false, {Failure::DriveChange}, nullptr},
      {"FileChosen_DriveChangeFails", true, {Failure::DriveChange}, "SudokuChosen.txt"},
      {"NothingChosen_EditorFails", false, {Failure::Editor}, "NotesSudoku.txt"},
      {"FileChosen_EditorFails", true, {Failure::Editor}, "NotesSudoku.txt"},
      {"EditorFails_ThenDriveChangeFails", true, {Failure::Editor, Failure::DriveChange}, "SudokuChosen.txt"},
      {"DriveChangeFails_ThenEditorFails", true, {Failure::DriveChange, Failure::Editor}, "NotesSudoku.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder here;
    HeadlessPlatform host(here.Text());
    Program run(host);
    run.Load();
    test::StartUpAsBefore(run, here.Path());
    if (c.fileChosen) ProgramProbe(run).Files().ChosenFilePath = here / "SudokuChosen.txt";
    for (Failure failure : c.failures) {
      if (failure == Failure::Editor) {
        host.EditorFailed(here / "NotesSudoku.txt");
      } else {
        ProgramProbe(run).Errors().ErrorContext = "Problem Trying to Change Drive";
        run.ReportError(RunTimeError(err::DiskNotReady));
      }
    }
    const std::string shown = c.shown ? here / c.shown : "No File Selected Yet";
    run.ErrorForm().Label7.RaiseDblClick();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Full path name = \r\r" + shown);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Information);
  }
}

TEST_F(ErrorWindowTest, OkBringsTheMainWindowToTheFrontAndLeavesItselfShown) {
  program.Main().Show();
  const auto fronts = program.Main().FrontRequests();
  program.DirForm().Show();
  program.ReportError(RunTimeError(53));
  program.ErrorForm().Exit.RaiseClick();
  EXPECT_FALSE(program.DirForm().Visible());
  EXPECT_GT(program.Main().FrontRequests(), fronts);
  EXPECT_TRUE(program.ErrorForm().Visible());
}

}  // namespace
}  // namespace kvx

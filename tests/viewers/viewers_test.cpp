// viewers_test.cpp: the buttons that open result files and notes in the editor, with what they say when a
// file is not there, and the rules message.
#include <filesystem>

#include "solver/solver_fixtures.h"
#include "viewers/rules_and_notes.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

class ViewersTest : public test::ProgramTest {};

TEST_F(ViewersTest, RecordsAndSummaryBeforeAnySearchSayNoFileYet) {
  const struct {
    const char* name;
    CommandButton& button;
  } cases[] = {{"ShowRecords", program.main.ShowRecords}, {"ViewDualChoices", program.main.PermsOption}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform.messages.clear();
    platform.beeps = 0;
    program.main.Text1.SetText("12");
    c.button.RaiseClick();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "No file created yet");
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(program.main.Text1.Text(), "");
    EXPECT_TRUE(platform.editorLaunches.empty());
    EXPECT_FALSE(program.errorForm.Visible());
  }
}

TEST_F(ViewersTest, AfterASearchEachViewerOpensItsFileByItsFullPath) {
  test::SetBoard(program, test::kRectangle);
  platform.answers = {Answer::Yes};  // keep the summary
  program.main.Solvit.RaiseClick();
  program.main.ShowRecords.RaiseClick();
  program.main.PermsOption.RaiseClick();
  program.main.ViewIntAns.RaiseClick();
  ASSERT_EQ(platform.editorLaunches.size(), 3u);
  EXPECT_EQ(platform.editorLaunches[0].path, PathOf("PermsSudoku.txt"));
  EXPECT_EQ(platform.editorLaunches[0].window, EditorWindow::Maximised);
  EXPECT_EQ(platform.editorLaunches[1].path, PathOf("PermOptions.txt"));
  EXPECT_EQ(platform.editorLaunches[1].window, EditorWindow::Normal);
  // The solve was of an internal game, whose answers file it wrote.
  EXPECT_EQ(platform.editorLaunches[2].path, PathOf(program.board.IntAnswersFileName));
  EXPECT_TRUE(fs::exists(platform.editorLaunches[2].path));
  // A name whose file has gone since is handed to the editor all the same.
  fs::remove(platform.editorLaunches[2].path);
  program.main.ViewIntAns.RaiseClick();
  EXPECT_EQ(platform.editorLaunches.size(), 4u);
}

TEST_F(ViewersTest, ARecordsFileThatCannotBeReadGoesToTheErrorWindow) {
  fs::create_directory(PathOf("PermsSudoku.txt"));
  program.main.ShowRecords.RaiseClick();
  EXPECT_TRUE(program.errorForm.Visible());
  EXPECT_EQ(program.errorForm.Label3.Caption(), "Error number 75");
  EXPECT_TRUE(platform.editorLaunches.empty());
}

TEST_F(ViewersTest, InternalAnswersBeforeAnyInternalSolveWarn) {
  program.main.ViewIntAns.RaiseClick();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            "File not created until an Internal Program\r\nhas been run and auto-solved this time");
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_TRUE(platform.editorLaunches.empty());
}

TEST_F(ViewersTest, RulesMessageHasItsThreeEmptyLines) {
  program.main.Rules.RaiseClick();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(
      platform.messages[0].text,
      "Sudoku's Simple Rules\r\n\r\nFill the empty grid boxes so that\r\nevery row, every column and\r\n"
      "every 3 x 3 box contains\r\nthe digits 1 to 9\r\n\r\nLeft-click the mouse to select\r\na box, then "
      "key in a number\r\n\r\nPressing 0 clears an entry");
  EXPECT_EQ(platform.messages[0].kind, MessageKind::Information);
}

TEST_F(ViewersTest, NotesOfTheMainWindowAreLeftToTheEditorThoseOfTheFileWindowAreLookedFor) {
  program.main.Notes.RaiseClick();
  ASSERT_EQ(platform.editorLaunches.size(), 1u);
  EXPECT_EQ(platform.editorLaunches[0].path, PathOf(kNotesFileName));

  program.dirForm.Notes.RaiseClick();
  EXPECT_EQ(platform.editorLaunches.size(), 1u);
  EXPECT_TRUE(program.errorForm.Visible());
  EXPECT_EQ(program.errorForm.Label7.Caption(), "NotesSudokuDIR.TXT");
  EXPECT_EQ(program.errorForm.Label1.Caption(), "File not found at stated location");
  EXPECT_FALSE(platform.Files().IsOpen(1));

  Write(kDirNotesFileName, "notes\r\n");
  program.dirForm.Notes.RaiseClick();
  ASSERT_EQ(platform.editorLaunches.size(), 2u);
  EXPECT_EQ(platform.editorLaunches[1].path, PathOf(kDirNotesFileName));
  EXPECT_EQ(program.errors.ErrorContext, "");
}

}  // namespace
}  // namespace kvx

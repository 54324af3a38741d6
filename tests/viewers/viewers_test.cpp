// viewers_test.cpp: the buttons that open result files and notes in the editor, with what they say when a
// file is not there, and the rules message.
#include <filesystem>
#include <functional>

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
  } cases[] = {{"ShowRecords", program.Main().ShowRecords}, {"ViewDualChoices", program.Main().PermsOption}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform.messages.clear();
    platform.beeps = 0;
    program.Main().Text1.SetText("12");
    c.button.RaiseClick();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "No file created yet");
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(program.Main().Text1.Text(), "");
    EXPECT_TRUE(platform.editorLaunches.empty());
    EXPECT_FALSE(program.ErrorForm().Visible());
  }
}

TEST_F(ViewersTest, AfterASearchEachViewerOpensItsFileByItsFullPath) {
  test::SetBoard(program, test::kRectangle);
  platform.answers = {Answer::Yes};  // keep the summary
  program.Main().Solvit.RaiseClick();
  program.Main().ShowRecords.RaiseClick();
  program.Main().PermsOption.RaiseClick();
  program.Main().ViewIntAns.RaiseClick();
  ASSERT_EQ(platform.editorLaunches.size(), 3u);
  EXPECT_EQ(platform.editorLaunches[0].path, PathOf("PermsSudoku.txt"));
  EXPECT_EQ(platform.editorLaunches[0].window, EditorWindow::Maximised);
  EXPECT_EQ(platform.editorLaunches[1].path, PathOf("PermOptions.txt"));
  EXPECT_EQ(platform.editorLaunches[1].window, EditorWindow::Normal);
  // The solve was of an internal game, whose answers file it wrote.
  EXPECT_EQ(platform.editorLaunches[2].path, PathOf(program.Board().IntAnswersFileName));
  EXPECT_TRUE(fs::exists(platform.editorLaunches[2].path));
  // A name whose file has gone since is handed to the editor all the same.
  fs::remove(platform.editorLaunches[2].path);
  program.Main().ViewIntAns.RaiseClick();
  EXPECT_EQ(platform.editorLaunches.size(), 4u);
}

TEST_F(ViewersTest, ARecordsFileThatCannotBeReadGoesToTheErrorWindow) {
  fs::create_directory(PathOf("PermsSudoku.txt"));
  program.Main().ShowRecords.RaiseClick();
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label3.Caption(), "Error number 75");
  EXPECT_TRUE(platform.editorLaunches.empty());
}

TEST_F(ViewersTest, InternalAnswersBeforeAnyInternalSolveWarn) {
  program.Main().ViewIntAns.RaiseClick();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            "File not created until an Internal Program\r\nhas been run and auto-solved this time");
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_TRUE(platform.editorLaunches.empty());
}

TEST_F(ViewersTest, RulesMessageHasItsThreeEmptyLines) {
  program.Main().Rules.RaiseClick();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(
      platform.messages[0].text,
      "Sudoku's Simple Rules\r\n\r\nFill the empty grid boxes so that\r\nevery row, every column and\r\n"
      "every 3 x 3 box contains\r\nthe digits 1 to 9\r\n\r\nLeft-click the mouse to select\r\na box, then "
      "key in a number\r\n\r\nPressing 0 clears an entry");
  EXPECT_EQ(platform.messages[0].kind, MessageKind::Information);
}

TEST_F(ViewersTest, NotesOfTheMainWindowAreLeftToTheEditorThoseOfTheFileWindowAreLookedFor) {
  program.Main().Notes.RaiseClick();
  ASSERT_EQ(platform.editorLaunches.size(), 1u);
  EXPECT_EQ(platform.editorLaunches[0].path, PathOf(kNotesFileName));

  program.DirForm().Notes.RaiseClick();
  EXPECT_EQ(platform.editorLaunches.size(), 1u);
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label7.Caption(), "NotesSudokuDIR.TXT");
  EXPECT_EQ(program.ErrorForm().Label1.Caption(), "File not found at stated location");
  EXPECT_FALSE(platform.Files().IsOpen(1));

  Write(kDirNotesFileName, "notes\r\n");
  program.DirForm().Notes.RaiseClick();
  ASSERT_EQ(platform.editorLaunches.size(), 2u);
  EXPECT_EQ(platform.editorLaunches[1].path, PathOf(kDirNotesFileName));
  EXPECT_EQ(program.Errors().ErrorContext, "");
}

// Every button that opens a file in the editor, on a host with no editor to start: error 53, with the file
// named and the way to get an editor, whatever the action under way had set as its context.
TEST_F(ViewersTest, WithNoEditorEveryButtonThatOpensOneSaysSoNamingTheFile) {
  Write(kNotesFileName, "notes\r\n");
  Write(kDirNotesFileName, "notes\r\n");
  Write("PermsSudoku.txt", "records\r\n");
  Write("PermOptions.txt", "summary\r\n");
  Write("SudokuPuzzle.txt", "");
  Inside().Board().IntAnswersFileName = "AnsIntProg123456789-0.txt";
  const struct {
    const char* name;
    std::function<void()> click;
    std::string path;
  } cases[] = {
      {"Notes", [this] { program.Main().Notes.RaiseClick(); }, PathOf(kNotesFileName)},
      {"NOTES of the file window", [this] { program.DirForm().Notes.RaiseClick(); },
       PathOf(kDirNotesFileName)},
      {"Show Records", [this] { program.Main().ShowRecords.RaiseClick(); }, PathOf("PermsSudoku.txt")},
      {"View Dual Choices", [this] { program.Main().PermsOption.RaiseClick(); }, PathOf("PermOptions.txt")},
      {"View Int Answers", [this] { program.Main().ViewIntAns.RaiseClick(); },
       PathOf("AnsIntProg123456789-0.txt")},
      {"Edit Puzzle",
       [this] {
         Inside().Files().SelectedPuzzlePath = PathOf("SudokuPuzzle.txt");
         program.Main().EditPuzzle.RaiseClick();
       },
       PathOf("SudokuPuzzle.txt")},
      {"MAKE FILE",
       [this] {
         program.DirForm().Text3.SetText("SudokuNew");
         program.DirForm().CreateNew.RaiseClick();
       },
       PathOf("SudokuNew.txt")},
  };
  platform.editorStarts = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    program.ErrorForm().Hide();
    program.ErrorForm().Label7.SetCaption("");
    Inside().Errors().ErrorContext = "Problem after end of setting-up";
    const std::size_t launches = platform.editorLaunches.size();
    c.click();
    ASSERT_EQ(platform.editorLaunches.size(), launches + 1);
    EXPECT_EQ(platform.editorLaunches.back().path, c.path);
    EXPECT_TRUE(program.ErrorForm().Visible());
    EXPECT_EQ(program.ErrorForm().Label2.Caption(), "File not found");
    EXPECT_EQ(program.ErrorForm().Label3.Caption(), "Error number 53");
    EXPECT_EQ(program.ErrorForm().Label7.Caption(), "No text editor could be started to open " + c.path);
    EXPECT_EQ(program.ErrorForm().Label1.Caption(), kEditorAdvice);
    EXPECT_EQ(program.Errors().AdviceText, kStandingAdvice);
  }
}

// A failure that comes later, from the event loop, while a search holds its records open and has its
// context set: the search's context and files are left as they are.
TEST_F(ViewersTest, AnEditorsLaterFailureLeavesTheActionUnderWayAsItWas) {
  const int n = platform.Files().FreeFile();
  platform.Files().Open(n, "PermsSudoku.txt", FileMode::Output);
  Inside().Errors().ErrorContext = "a search's step";
  platform.EditorFailed(PathOf(kNotesFileName));
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label7.Caption(),
            "No text editor could be started to open " + PathOf(kNotesFileName));
  EXPECT_EQ(program.Errors().ErrorContext, "a search's step");
  EXPECT_TRUE(platform.Files().IsOpen(n));
  platform.Files().CloseAll();
}

}  // namespace
}  // namespace kvx

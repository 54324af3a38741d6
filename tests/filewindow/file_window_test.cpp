// file_window_test.cpp: the file selection window driven through its controls: DIR and EXIT with the history,
// the file list's pattern, a click and a double-click on a file, MAKE FILE, and folders that have gone.
#include <algorithm>
#include <filesystem>

#include "base/paths.h"
#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;
using test::CrLfLines;

constexpr const char* kPuzzle =
    "972156384\r\n658070000\r\n103902756\r\n325010098\r\n006008500\r\n709540160\r\n060000900\r\n807400000\r\n"
    "530000000\r\n";

class FileWindowTest : public test::ProgramTest {
 protected:
  FileWindowTest() { test::StartUpAsBefore(program, folder.Path(), {"/B", "/A", "/b", "/B"}); }
  SudokuDir& dir() { return program.DirForm(); }
  void OpenDir() { program.Main().SudokuDirectory.RaiseClick(); }
  std::string Here() const { return folder.Text(); }
};

// A chosen folder or file as the window keeps it: in upper case where names ignore case.
std::string Chosen(const std::string& path) {
  return paths::CaseForHost(path, true);
}

TEST_F(FileWindowTest, ExitWritesTheHistorySortedByCharacterCodesOnceEachAndAgainTheSame) {
  fs::create_directory(folder.Path() / "Zeta");
  OpenDir();
  ASSERT_TRUE(dir().Visible());
  // A folder chosen in this run is remembered, and written in its sorted place.
  dir().Dir1.SetPath(PathOf("Zeta"));
  dir().Quit.RaiseClick();
  EXPECT_FALSE(dir().Visible());
  const std::vector<std::string> history{"/A", "/B", "/b", Chosen(Here()), Chosen(PathOf("Zeta"))};
  const std::string written = CrLfLines({history[0], history[1], history[2], history[3], history[4]});
  EXPECT_EQ(Read("SudokuHistory.sys"), written);
  EXPECT_EQ(dir().Combo1.Items(), history);
  EXPECT_EQ(dir().Combo1.Text(), Chosen(PathOf("Zeta")));
  OpenDir();
  dir().Quit.RaiseClick();
  EXPECT_EQ(Read("SudokuHistory.sys"), written);
  EXPECT_FALSE(program.ErrorForm().Visible());
}

// A folder whose name holds a carriage return would be written as one line and read back as two: it is not
// remembered, and the run says so once, however often it is shown.
TEST_F(FileWindowTest, AFolderWithACarriageReturnInItsNameIsNotRemembered) {
  std::error_code made;
  fs::create_directory(folder.Path() / "a\rb", made);
  if (made) GTEST_SKIP() << "this file system names no folder with a carriage return";
  for (int round = 0; round < 2; ++round) {
    OpenDir();
    dir().Dir1.SetPath(PathOf("a\rb"));
    dir().Quit.RaiseClick();
  }
  EXPECT_EQ(Read("SudokuHistory.sys").find('\r' + std::string("b")), std::string::npos);
  const auto told = std::count_if(
      platform.messages.begin(), platform.messages.end(),
      [](const auto& message) { return message.text.find("carriage return") != std::string::npos; });
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(program.ErrorForm().Visible());
}

TEST_F(FileWindowTest, DirClearsTheBoardAndDealsAGameOnlyWhenRandomBlanksWasTicked) {
  OpenDir();
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), std::string(81, '.'));
  dir().Quit.RaiseClick();
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), std::string(81, '.')) << "EXIT alone loads nothing";

  program.Main().RndBlanks.SetValue(1);
  OpenDir();
  EXPECT_EQ(program.Main().RndBlanks.Value(), 0);
  EXPECT_EQ(program.Board().BlanksPatternNo, 0);
  EXPECT_FALSE(program.Main().BlanksPattern.Visible());
  EXPECT_NE(test::EncodeBoard(program.Board().BoxValue), std::string(81, '.'));
  EXPECT_TRUE(dir().Visible());
}

TEST_F(FileWindowTest, DirForgetsTheDigitsOfTheLastSearchsPairsAndKeepsTheirBoxes) {
  test::SetBoard(program, test::kThreeBoxes);
  platform.fallbackAnswer = [](Question) { return Answer::No; };
  program.Main().Solvit.RaiseClick();
  const PermState searched = program.Perm();
  ASSERT_EQ(searched.DualBoxCount, 3);
  OpenDir();
  for (int k = 1; k <= searched.DualBoxCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(program.Perm().DualBoxes[k].Box, searched.DualBoxes[k].Box);
    EXPECT_EQ(program.Perm().DualBoxes[k].FirstDigit, 0);
    EXPECT_EQ(program.Perm().DualBoxes[k].SecondDigit, 0);
  }
  EXPECT_EQ(program.Board().PermMode, 0);
}

TEST_F(FileWindowTest, FileListPatternFollowsTheFilterAndTheDrive) {
  for (const char* name : {"SudokuHARD1.txt", "SudokuEasy.txt", "SudokuEasy.dat", "Other.txt"})
    Write(name, "");
  OpenDir();
  EXPECT_EQ(dir().File1.Pattern(), "Sudoku*.txt");
  EXPECT_EQ(dir().File1.Files(), (std::vector<std::string>{"SudokuEasy.txt", "SudokuHARD1.txt"}));
  EXPECT_EQ(dir().Label20.Caption(), "txt");
  dir().Text2.TypedText("hard");
  EXPECT_EQ(dir().File1.Files(), std::vector<std::string>{"SudokuHARD1.txt"});
  dir().FilterBox.SetValue(0);
  EXPECT_EQ(dir().File1.Pattern(), "Sudoku*.txt");
  // Back from a drive change every extension is listed, until the next opening.
  dir().Drive1.RaiseChange();
  EXPECT_EQ(dir().File1.Pattern(), "Sudoku*");
  EXPECT_EQ(dir().Label20.Caption(), "*");
  EXPECT_EQ(dir().File1.Files(),
            (std::vector<std::string>{"SudokuClear.sys", "SudokuEasy.dat", "SudokuEasy.txt",
                                      "SudokuHARD1.txt", "SudokuHistory.sys", "SudokuSettings.sys"}));
  // The next opening goes back to .txt files, which the list shows at its next refresh.
  dir().Quit.RaiseClick();
  OpenDir();
  EXPECT_EQ(program.Files().ExtPattern, "*.txt");
  dir().RefreshA.RaiseClick();
  EXPECT_EQ(dir().File1.Pattern(), "Sudoku*.txt");
}

TEST_F(FileWindowTest, AClickShowsTheFilesDetailsAndADoubleClickLoadsItAndLeaves) {
  Write("SudokuRules.txt", kPuzzle);
  OpenDir();
  dir().File1.SetFileName("SudokuRules.txt");
  dir().File1.RaiseClick();
  EXPECT_EQ(program.Files().SelectedPuzzlePath, Chosen(PathOf("SudokuRules.txt")));
  EXPECT_EQ(dir().Text1.Text(), "SudokuRules.txt");
  const std::string details = dir().Label2.Caption();
  EXPECT_TRUE(details.ends_with(" 99 bytes")) << details;
  EXPECT_EQ(details.size(), std::string("mm-dd-yyyy hh:mm:ss 99 bytes").size()) << details;
  EXPECT_EQ(program.Files().SelectedFileName, "No File Selected Yet") << "a click chooses nothing yet";

  dir().File1.RaiseDblClick();
  EXPECT_EQ(program.Files().ChosenFilePath, Chosen(PathOf("SudokuRules.txt")));
  EXPECT_EQ(program.Files().SelectedFileName, "SudokuRules.txt");
  EXPECT_EQ(program.Files().ChosenFolder, Here());
  EXPECT_EQ(program.Files().ChosenFileSize, std::optional<long long>(97));
  EXPECT_EQ(program.Main().SelectedFile.Caption(), "Loaded SudokuRules.txt");
  EXPECT_EQ(program.Main().H1(1).Caption(), "9");
  EXPECT_FALSE(dir().Visible());
  EXPECT_TRUE(Read("SudokuHistory.sys").find(Chosen(Here())) != std::string::npos);
}

TEST_F(FileWindowTest, AFileDeletedBetweenTheClickAndTheDoubleClickIsReported) {
  Write("SudokuRules.txt", kPuzzle);
  OpenDir();
  dir().File1.SetFileName("SudokuRules.txt");
  dir().File1.RaiseClick();
  fs::remove(PathOf("SudokuRules.txt"));
  dir().File1.RaiseDblClick();
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label3.Caption(), "Error number 53");
  EXPECT_EQ(program.ErrorForm().Label7.Caption(), Chosen(PathOf("SudokuRules.txt")));
  EXPECT_TRUE(dir().Visible()) << "nothing was loaded, so the window stays";
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), std::string(81, '.'));
}

#ifndef _WIN32
// A pipe among the puzzles is refused at once as no plain file, at its click as at its double-click: nothing
// waits on it, nothing is loaded, and the window stays.
TEST_F(FileWindowTest, APipeIsRefusedAtOnceAtTheClickAndTheDoubleClick) {
  OpenDir();
  const bool waited = test::WaitedOnPipe(folder.Path() / "SudokuPipe.txt", [&] {
    dir().File1.SetFileName("SudokuPipe.txt");
    for (const bool twice : {false, true}) {
      SCOPED_TRACE(twice ? "double-click" : "click");
      program.ErrorForm().Hide();
      if (twice)
        dir().File1.RaiseDblClick();
      else
        dir().File1.RaiseClick();
      EXPECT_TRUE(program.ErrorForm().Visible());
      EXPECT_EQ(program.ErrorForm().Label3.Caption(), "Error number 75");
      EXPECT_EQ(program.ErrorForm().Label7.Caption(), Chosen(PathOf("SudokuPipe.txt")));
    }
  });
  EXPECT_FALSE(waited) << "the pipe was waited on";
  EXPECT_TRUE(dir().Visible());
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), std::string(81, '.'));
}
#endif

TEST_F(FileWindowTest, MakeFileCreatesAnEmptyFileOnceAndNeverOverwrites) {
  OpenDir();
  dir().Text3.SetText("SudokuMine");
  // Enter in the name box clicks MAKE FILE, the window's default button.
  EXPECT_EQ(dir().Text3.RaiseKeyPress(13), 0);
  const std::string made = PathOf("SudokuMine.txt");
  EXPECT_EQ(Read("SudokuMine.txt"), "");
  EXPECT_EQ(program.Files().ChosenFilePath, made);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, made + " created ok");
  EXPECT_FALSE(dir().Visible());
  ASSERT_EQ(platform.editorLaunches.size(), 1u);
  EXPECT_EQ(platform.editorLaunches[0].path, made);
  EXPECT_EQ(program.Errors().ErrorContext, made);

  Write("SudokuMine.txt", "kept");
  OpenDir();
  platform.beeps = 0;
  dir().CreateNew.RaiseClick();
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[1].text, made + "already exists");
  EXPECT_EQ(platform.messages[1].kind, MessageKind::Error);
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_EQ(Read("SudokuMine.txt"), "kept");
  EXPECT_EQ(platform.editorLaunches.size(), 1u);
  EXPECT_TRUE(dir().Visible());

  // No name, no file; a name in a folder that is not there goes to the error window.
  dir().Text3.SetText("");
  dir().CreateNew.RaiseClick();
  EXPECT_EQ(platform.messages.size(), 2u);
  dir().Text3.SetText("gone/SudokuX");
  dir().CreateNew.RaiseClick();
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label3.Caption(), "Error number 76");
}

TEST_F(FileWindowTest, RootsGoneFoldersAndAFullHistory) {
  OpenDir();
  const std::size_t before = program.Files().FolderHistory.size();
  // A drive root is never remembered.
  dir().Dir1.SetPath(paths::DefaultDriveRoot());
  EXPECT_EQ(program.Files().FolderHistory.size(), before);

  // A remembered folder that has gone: the history choice reports it and the list stays where it was.
  fs::create_directory(folder.Path() / "Old");
  dir().Dir1.SetPath(PathOf("Old"));
  dir().Dir1.SetPath(Here());
  fs::remove(folder.Path() / "Old");
  dir().Combo1.ChooseItem(static_cast<int>(
      std::find(dir().Combo1.Items().begin(), dir().Combo1.Items().end(), Chosen(PathOf("Old"))) -
      dir().Combo1.Items().begin()));
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label3.Caption(), "Error number 76");
  EXPECT_EQ(program.ErrorForm().Label7.Caption(), Chosen(PathOf("Old")));
  EXPECT_EQ(dir().Dir1.Path(), Here());

  // Twenty folders fill the history; the next is not remembered and nothing fails.
  for (int i = 0; program.Files().HistoryCount < FileSelectionState::kHistoryLimit; ++i) {
    const std::string sub = PathOf(std::to_string(i) + "F");
    fs::create_directory(sub);
    dir().Dir1.SetPath(sub);
  }
  fs::create_directory(PathOf("OneMore"));
  dir().Dir1.SetPath(PathOf("OneMore"));
  EXPECT_EQ(program.Files().HistoryCount, 20);
  EXPECT_EQ(dir().Combo1.ListCount(), 20);
  dir().Quit.RaiseClick();
  // Written once each: the history file's second "/B" is dropped.
  EXPECT_EQ(test::Lines(Read("SudokuHistory.sys")).size(), 19u);
}

TEST_F(FileWindowTest, ADriveChangeThatFailsIsReportedAndTheDriveGoesBack) {
  OpenDir();
  // The history box names a folder that has gone, so going back to the drive cannot open it.
  dir().Combo1.SetText(PathOf("gone"));
  dir().Drive1.RaiseChange();
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label7.Caption(), "Problem Trying to Change Drive");
  EXPECT_EQ(program.ErrorForm().Label1.Caption(), "Drive not ready or your disk is corrupted");
  EXPECT_EQ(dir().Drive1.Drive(), program.Files().CurrentDrive);
  EXPECT_EQ(dir().Dir1.Path(), Here());
}

TEST_F(FileWindowTest, AFolderToReturnToThatIsNotThereAsksRetryOrCancel) {
  Inside().Files().ChosenFolder = PathOf("gone");
  platform.answers = {Answer::Retry, Answer::Cancel};
  OpenDir();
  ASSERT_EQ(platform.questions.size(), 2u);
  EXPECT_EQ(platform.questions[0].text, "Drive not ready for\r" + PathOf("gone"));
  EXPECT_EQ(platform.questions[0].buttons, Buttons::RetryCancel);
  EXPECT_EQ(platform.questions[0].question, Question::DriveNotReady);
  EXPECT_TRUE(dir().Visible());
  EXPECT_FALSE(program.Files().DirWindowPrepared);
  EXPECT_EQ(program.Files().ChosenFolder, paths::DefaultDriveRoot());
  EXPECT_EQ(program.Errors().ErrorContext, paths::DefaultDriveRoot());
  EXPECT_FALSE(program.ErrorForm().Visible());
  // The next opening prepares the window from the drive's root.
  OpenDir();
  EXPECT_TRUE(program.Files().DirWindowPrepared);
}

TEST_F(FileWindowTest, AHistoryThatCannotBeWrittenIsReportedAndKeepsTheWindowAndList) {
  OpenDir();
  fs::remove(PathOf("SudokuHistory.sys"));
  fs::create_directory(PathOf("SudokuHistory.sys"));
  const std::vector<std::string> items = dir().Combo1.Items();
  dir().Quit.RaiseClick();
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label7.Caption(), PathOf("SudokuHistory.sys"));
  EXPECT_TRUE(dir().Visible());
  EXPECT_EQ(dir().Combo1.Items(), items);
  EXPECT_FALSE(platform.ended);
}

TEST_F(FileWindowTest, FullPathBeforeAnyChoiceSaysNoneIsChosen) {
  OpenDir();
  dir().Text1.RaiseDblClick();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "Full path name = \r\rNo File Selected Yet");
  EXPECT_TRUE(dir().File1.HasFocus());
}

}  // namespace
}  // namespace kvx

// start_up_test.cpp: start-up in a folder as each run finds it: the first run, later runs with their history,
// and the files start-up needs gone or spoiled.
#include <filesystem>

#include "base/paths.h"
#include "support/test_support.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;
using test::CrLfLines;

// A program started in a folder that holds the given files, as the program itself starts: Load, then
// start-up.
struct Started {
  explicit Started(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, bytes] : files) test::WriteBytes(folder.Path() / name, bytes);
    program.Load();
    program.StartUp();
  }
  std::string Read(const std::string& name) const { return test::ReadBytes(folder.Path() / name); }
  bool Has(const std::string& name) const { return fs::exists(folder.Path() / name); }

  test::TempFolder folder;
  HeadlessPlatform platform{folder.Text()};
  Program program{platform};
};

const std::pair<std::string, std::string> kMarker{"SudokuClear.sys",
                                                  "Sudoku first loaded 01-02-2006 10:00:00\r\n"};
const std::pair<std::string, std::string> kSettings{"SudokuSettings.sys", "/\r\n/\r\n"};

// A folder as the history remembers it: in upper case where names ignore case.
std::string Remembered(const std::string& folder) {
  return paths::CaseForHost(folder, true);
}

TEST(StartUpTest, FirstRunWritesTheMarkerSettingsAndHistoryAndWelcomesOnce) {
  Started run({});
  const std::string root = paths::DefaultDriveRoot();
  EXPECT_EQ(run.Read("SudokuClear.sys"), "Sudoku first loaded 03-29-2006 14:05:09\r\n");
  EXPECT_EQ(run.Read("SudokuHistory.sys"), root + "\r\n");
  // The history box holds the working folder when the settings are written.
  EXPECT_EQ(run.Read("SudokuSettings.sys"), CrLfLines({root, run.folder.Text()}));
  ASSERT_EQ(run.platform.messages.size(), 1u);
  EXPECT_TRUE(run.platform.messages[0].text.starts_with("WELCOME!\r\rKVX Sudoku has now been loaded"));
  EXPECT_TRUE(run.platform.messages[0].text.ends_with(" This message will not be shown again."));
  EXPECT_EQ(run.platform.messages[0].kind, MessageKind::Information);
  EXPECT_EQ(run.platform.beeps, 1);
  EXPECT_FALSE(run.program.ErrorForm().Visible());
  EXPECT_EQ(run.program.Files().SelectedFileName, "No File Selected Yet");
  EXPECT_EQ(run.program.Errors().ErrorContext, "Problem after end of setting-up");
  // The game is dealt, and the file window points at the working folder, which it remembers.
  EXPECT_NE(run.program.Main().H1(1).Caption() + run.program.Main().H1(2).Caption(), "");
  EXPECT_EQ(run.program.DirForm().Dir1.Path(), run.folder.Text());
  EXPECT_EQ(run.program.Files().FolderHistory, std::vector<std::string>{Remembered(run.folder.Text())});

  // The next run finds the marker: no welcome, and the history lists the drive's root.
  HeadlessPlatform again(run.folder.Text());
  Program next(again);
  next.Load();
  next.StartUp();
  EXPECT_TRUE(again.messages.empty());
  EXPECT_EQ(next.DirForm().Combo1.Items(), (std::vector<std::string>{root, Remembered(run.folder.Text())}));
}

TEST(StartUpTest, HistorySkipsEmptyLinesAndALineEqualToTheOneBefore) {
  // Saved by an editor that starts a file with a byte order mark, which is no part of the first folder.
  Started run({kMarker,
               kSettings,
               {"SudokuHistory.sys", "\xEF\xBB\xBF" + CrLfLines({"/B", "/A", "/B", "", "/C", "/C", "/c"})}});
  EXPECT_TRUE(run.platform.messages.empty());
  EXPECT_FALSE(run.program.ErrorForm().Visible());
  const std::vector<std::string> read{"/B", "/A", "/B", "/C", "/c"};
  std::vector<std::string> history = run.program.Files().FolderHistory;
  history.resize(read.size());
  EXPECT_EQ(history, read);
  // The box keeps its items in order; the working folder is remembered after the history is read.
  EXPECT_EQ(run.program.DirForm().Combo1.Items(),
            (std::vector<std::string>{"/A", "/B", "/B", "/C", "/c", Remembered(run.folder.Text())}));
}

TEST(StartUpTest, FailuresGoToTheErrorWindowAndTheGameIsSetAllTheSame) {
  std::string many, thousands;
  for (int i = 1; i <= 21; ++i) many += "/F" + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 5000; ++i) thousands += "/G" + std::to_string(i) + "\r\n";
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string context;  // with the working folder and the host's separator put in for "%/"
    int number;
    std::size_t historyRead;
  } cases[] = {
      {"SettingsMissing",
       {kMarker},
       "%/SudokuSettings.sys file cannot be found, or its data is corrupted",
       53,
       0},
      {"HistoryMissing",
       {kMarker, kSettings},
       "Cannot find SudokuHistory.sys file, or its data is corrupted",
       53,
       0},
      {"TwentyOneFolders",
       {kMarker, kSettings, {"SudokuHistory.sys", many}},
       "Cannot find SudokuHistory.sys file, or its data is corrupted",
       9,
       20},
      // Read no further than a folder path can be long, however long the line.
      {"ALineLongerThanAnyPath",
       {kMarker,
        kSettings,
        {"SudokuHistory.sys", "/A\r\n" + std::string(paths::kLongestPath + 1, 'a') + "\r\n/B\r\n"}},
       "Cannot find SudokuHistory.sys file, or its data is corrupted",
       75,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Started run(c.files);
    std::string context = c.context;
    if (context.starts_with("%/")) context = paths::Join(run.folder.Text(), context.substr(2));
    EXPECT_TRUE(run.program.ErrorForm().Visible());
    EXPECT_EQ(run.program.ErrorForm().Label7.Caption(), context);
    EXPECT_EQ(run.program.ErrorForm().Label3.Caption(), "Error number " + std::to_string(c.number));
    EXPECT_TRUE(run.platform.messages.empty()) << "no welcome";
    EXPECT_EQ(run.program.Files().FolderHistory.size(), c.historyRead);
    EXPECT_EQ(run.program.DirForm().Combo1.ListCount(), static_cast<int>(c.historyRead));
    EXPECT_NE(run.program.Main().H1(1).Caption() + run.program.Main().H1(2).Caption(), "")
        << "the game is set";
  }
  // Start-up that ends at the settings file leaves the chosen file's names as they were.
  Started early({kMarker});
  EXPECT_EQ(early.program.Files().SelectedFileName, "");
  EXPECT_EQ(early.program.Files().ChosenFilePath, "");
}

TEST(StartUpTest, AMarkerThatCannotBeWrittenIsReportedAndTheGameIsPlayable) {
  // A folder where the marker's name is taken by a folder: it cannot be read, nor written on a first run.
  test::TempFolder folder;
  fs::create_directory(folder.Path() / "SudokuClear.sys");
  HeadlessPlatform platform(folder.Text());
  Program program(platform);
  program.Load();
  program.StartUp();
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label3.Caption(), "Error number 75");
  EXPECT_EQ(program.ErrorForm().Label7.Caption(), folder / "SudokuClear.sys");
  EXPECT_TRUE(platform.messages.empty()) << "no welcome";
  EXPECT_FALSE(platform.ended);
  EXPECT_NE(program.Main().H1(1).Caption() + program.Main().H1(2).Caption(), "");
}

}  // namespace
}  // namespace kvx

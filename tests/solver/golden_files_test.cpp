// golden_files_test.cpp: every file a whole solve leaves behind, byte for byte, against the checked-in copies
// under fixtures/golden/ (the clock fixed at 03-29-2006 14:05:09). A change to a file's format shows here as
// a difference. KVX_UPDATE_GOLDEN=1 writes the copies anew instead of comparing.
#include <cstdlib>
#include <filesystem>
#include <map>

#include "base/paths.h"
#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

// The files of a folder and their bytes, the puzzle file itself left out.
std::map<std::string, std::string> FilesOf(const fs::path& folder, const std::string& skip) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = Utf8Text(entry.path().filename());
    if (name != skip) files[name] = test::ReadBytes(entry.path());
  }
  return files;
}

class GoldenFilesTest : public test::ProgramTest {};

TEST_F(GoldenFilesTest, WholeSolvesWriteTheirFilesByteForByte) {
  struct Case {
    const char* name;
    const char* puzzle;
    std::vector<Answer> answers;
  };
  const std::vector<Case> cases{
      // 20 two-choice boxes: go on with the 2^20 perms, take the grid copy, keep the summary.
      {"SearchOfTwentyBoxes", "SudokuStall20.txt", {Answer::Yes, Answer::Yes, Answer::Yes}},
      // 16 two-choice boxes, 1921 perms reaching the rules: the search's own inner loop at work.
      {"SearchOfManySurvivors", "SudokuSurvivors.txt", {Answer::Yes, Answer::Yes, Answer::Yes}},
      // The rules alone fill it: only the answers file.
      {"RulesAlone", "SudokuRules39.txt", {}},
  };
  const bool update = std::getenv("KVX_UPDATE_GOLDEN") != nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder work;
    platform.currentFolder = work.Text();
    fs::copy_file(fs::path(KVX_FIXTURES_DIR) / "solver" / c.puzzle, work.Path() / c.puzzle);
    ASSERT_TRUE(test::LoadFile(program, work / c.puzzle, c.puzzle));
    platform.answers.assign(c.answers.begin(), c.answers.end());
    program.Main().Solvit.RaiseClick();
    EXPECT_TRUE(platform.answers.empty()) << "a question the case expects was not asked";
    EXPECT_FALSE(program.ErrorForm().Visible()) << program.ErrorForm().Label2.Caption();

    const fs::path golden = fs::path(KVX_FIXTURES_DIR) / "golden" / fs::path(c.puzzle).stem();
    const auto written = FilesOf(work.Path(), c.puzzle);
    if (update) {
      fs::remove_all(golden);
      fs::create_directories(golden);
      for (const auto& [name, bytes] : written) test::WriteBytes(golden / name, bytes);
      continue;
    }
    // Where names ignore case the grid copy and its perm list are named in lower case: names compare
    // case-blind there.
    std::map<std::string, std::string> writtenByName, expected;
    for (const auto& [name, bytes] : written) writtenByName[paths::CaseForHost(name, false)] = bytes;
    for (const auto& [name, bytes] : FilesOf(golden, c.puzzle))
      expected[paths::CaseForHost(name, false)] = bytes;
    std::vector<std::string> writtenNames, expectedNames;
    for (const auto& file : writtenByName) writtenNames.push_back(file.first);
    for (const auto& file : expected) expectedNames.push_back(file.first);
    ASSERT_EQ(writtenNames, expectedNames);
    for (const auto& [name, bytes] : expected) EXPECT_EQ(writtenByName.at(name), bytes) << name;
  }
}

// "é" and "É" in UTF-8, spelled out so the test does not hang on how its own source is read.
constexpr const char* kEte = "\xC3\x89t\xC3\xA9";  // "Été"

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST_F(GoldenFilesTest, APuzzleAndAWorkingFolderNamedBeyondAsciiSolveAsAnyOther) {
  // A folder "Été" holding "SudokuÉté-n20.txt", the working folder as well, the file chosen in DIR.
  const std::string stem = std::string("Sudoku") + kEte + "-n20";
  const std::string puzzle = stem + ".txt";
  const std::string here = folder / kEte;
  fs::create_directory(Utf8Path(here));
  fs::copy_file(fs::path(KVX_FIXTURES_DIR) / "solver" / "SudokuStall20.txt",
                Utf8Path(here) / Utf8Path(puzzle));
  platform.currentFolder = here;
  program.StartOnDrive(paths::RootOf(here));
  program.Main().SudokuDirectory.RaiseClick();
  program.DirForm().Dir1.SetPath(here);
  EXPECT_EQ(program.DirForm().File1.Files(), std::vector<std::string>{puzzle});
  program.DirForm().File1.SetFileName(puzzle);
  program.DirForm().File1.RaiseClick();
  program.DirForm().File1.RaiseDblClick();
  ASSERT_TRUE(program.LastLoadComplete()) << program.ErrorForm().Label2.Caption();
  EXPECT_EQ(program.Main().SelectedFile.Caption(), "Loaded " + puzzle);
  platform.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
  program.Main().Solvit.RaiseClick();
  EXPECT_TRUE(platform.answers.empty()) << "a question the case expects was not asked";
  EXPECT_FALSE(program.ErrorForm().Visible()) << program.ErrorForm().Label2.Caption();

  // Every file is the Linux golden one with the puzzle's name put in, in the folder beyond ASCII; names in
  // lower case where they ignore case, as the grid copy's are made.
  std::map<std::string, std::string> written, expected;
  for (const auto& [name, bytes] : FilesOf(Utf8Path(here), puzzle)) {
    // The history and the lock that runs at once take around its change are no result files.
    if (name != "SudokuHistory.sys" && name != "SudokuHistory.sys.lock")
      written[paths::CaseForHost(name, false)] = bytes;
  }
  const fs::path golden = fs::path(KVX_FIXTURES_DIR) / "golden" / "SudokuStall20";
  for (const auto& [name, bytes] : FilesOf(golden, "")) {
    expected[paths::CaseForHost(Replaced(name, "SudokuStall20", stem), false)] =
        Replaced(bytes, "SudokuStall20", stem);
  }
  std::vector<std::string> writtenNames, expectedNames;
  for (const auto& file : written) writtenNames.push_back(file.first);
  for (const auto& file : expected) expectedNames.push_back(file.first);
  ASSERT_EQ(writtenNames, expectedNames);
  for (const auto& [name, bytes] : expected) EXPECT_EQ(written.at(name), bytes) << name;
  // The folder is remembered with its letters beyond ASCII as they are.
  EXPECT_NE(Read(Utf8Text(Utf8Path(kEte) / "SudokuHistory.sys")).find(paths::CaseForHost(here, true)),
            std::string::npos);
}

}  // namespace
}  // namespace kvx

// golden_files_test.cpp: every file a whole solve leaves behind, byte for byte, against the checked-in copies
// under fixtures/golden/ (the clock fixed at 03-29-2006 14:05:09). A change to a file's format shows here as
// a difference. KVX_UPDATE_GOLDEN=1 writes the copies anew instead of comparing.
#include <cstdlib>
#include <filesystem>
#include <map>

#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

// The files of a folder and their bytes, the puzzle file itself left out.
std::map<std::string, std::string> FilesOf(const fs::path& folder, const std::string& skip) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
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
    platform.currentFolder = work.Path().string();
    fs::copy_file(fs::path(KVX_FIXTURES_DIR) / "solver" / c.puzzle, work.Path() / c.puzzle);
    ASSERT_TRUE(test::LoadFile(program, work / c.puzzle, c.puzzle));
    platform.answers.assign(c.answers.begin(), c.answers.end());
    program.main.Solvit.RaiseClick();
    EXPECT_TRUE(platform.answers.empty()) << "a question the case expects was not asked";
    EXPECT_FALSE(program.errorForm.Visible()) << program.errorForm.Label2.Caption();

    const fs::path golden = fs::path(KVX_FIXTURES_DIR) / "golden" / fs::path(c.puzzle).stem();
    const auto written = FilesOf(work.Path(), c.puzzle);
    if (update) {
      fs::remove_all(golden);
      fs::create_directories(golden);
      for (const auto& [name, bytes] : written) test::WriteBytes(golden / name, bytes);
      continue;
    }
    const auto expected = FilesOf(golden, c.puzzle);
    std::vector<std::string> writtenNames, expectedNames;
    for (const auto& file : written) writtenNames.push_back(file.first);
    for (const auto& file : expected) expectedNames.push_back(file.first);
    ASSERT_EQ(writtenNames, expectedNames);
    for (const auto& [name, bytes] : expected) EXPECT_EQ(written.at(name), bytes) << name;
  }
}

}  // namespace
}  // namespace kvx

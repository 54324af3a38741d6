// history_files_test.cpp: EXIT's write of a history that other runs share: merged under its lock, an
// unreadable one kept aside whole, a file left alone when its bytes would not change.
#include <algorithm>
#include <filesystem>

#include "base/errors.h"
#include "base/paths.h"
#include "filewindow/history_files.h"
#include "support/test_support.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;
using test::CrLfLines;

// The names in a folder that begin with the history's.
std::vector<std::string> AsideIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("SudokuHistory.sys.unreadable-")) names.push_back(name);
  }
  return names;
}

TEST(UpdateHistoryTest, MergesUnderTheLockAndKeepsWhatCannotBeRead) {
  const std::string longLine(paths::kLongestPath + 1, '0');
  std::vector<std::string> twentyOthers;
  for (int n = 10; n < 30; ++n) twentyOthers.push_back("/other" + std::to_string(n));
  std::string twentyOthersFile;
  for (const std::string& folder : twentyOthers) twentyOthersFile += folder + "\r\n";
  const struct {
    const char* name;
    std::string onDisk;  // "" for no history at all
    std::vector<std::string> ours;
    std::vector<std::string> written;
    bool keptAside;
    std::vector<std::string> known = {};  // the history as this run read it
  } cases[] = {
      {"NoHistoryYet", "", {"/b", "/a"}, {"/a", "/b"}, false},
      {"AnotherRunsFolderIsKept", CrLfLines({"/a", "/c"}), {"/a", "/b"}, {"/a", "/b", "/c"}, false, {"/a"}},
      // A first run writes the root alone at start-up, and its EXIT keeps only the folders it holds.
      {"AFolderThisRunDroppedStaysDropped", CrLfLines({"/"}), {"/a"}, {"/a"}, false, {"/"}},
      {"ALinePastTheLongestPath", "/home/a\r\n" + longLine + "\r\n/home/c\r\n", {"/b"}, {"/b"}, true},
      {"ARunOfNuls", std::string(paths::kLongestPath + 70000, '\0'), {"/b"}, {"/b"}, true},
      {"MoreFoldersThanTheHistoryHolds", twentyOthersFile + "/other99\r\n", {"/b"}, {"/b"}, true},
      {"OursFirstWhenFull",
       twentyOthersFile,
       {"/b"},
       [&] {
         std::vector<std::string> kept(twentyOthers.begin(), twentyOthers.end() - 1);
         kept.push_back("/b");
         std::sort(kept.begin(), kept.end());
         return kept;
       }(),
       false},
      {"ACarriageReturnInAName", CrLfLines({"/a"}), {"/x\ry", "/b"}, {"/a", "/b"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const fs::path history = folder.Path() / kHistoryFileName;
    if (!c.onDisk.empty()) test::WriteBytes(history, c.onDisk);
    TextFiles files([&] { return folder.Text(); });
    const HistoryWritten written = UpdateHistory(files, c.ours, c.known, 20);
    EXPECT_EQ(written.folders, c.written);
    std::string wanted;
    for (const std::string& line : c.written) wanted += line + "\r\n";
    EXPECT_EQ(test::ReadBytes(history), wanted);
    const std::vector<std::string> aside = AsideIn(folder.Path());
    if (c.keptAside) {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(written.keptAside, aside[0]);
      EXPECT_EQ(test::ReadBytes(folder.Path() / aside[0]), c.onDisk);
    } else {
      EXPECT_TRUE(aside.empty());
      EXPECT_TRUE(written.keptAside.empty());
    }
    EXPECT_TRUE(test::TemporariesIn(folder.Path()).empty());
  }
}

// A run that adds nothing leaves the file as it is: no write, and so no sync.
TEST(UpdateHistoryTest, AHistoryThatWouldNotChangeIsNotWritten) {
  test::TempFolder folder;
  test::WriteBytes(folder.Path() / kHistoryFileName, CrLfLines({"/a", "/b"}));
  TextFiles files([&] { return folder.Text(); });
  files.Faults().FailAt(FileOp::Write, 1, err::DeviceIO);
  EXPECT_EQ(UpdateHistory(files, {"/b"}, {}, 20).folders, (std::vector<std::string>{"/a", "/b"}));
  // The same lines in another layout are written anew, as EXIT writes them.
  test::WriteBytes(folder.Path() / kHistoryFileName, "/a\r\n\r\n/b\r\n");
  files.Faults().Clear();
  UpdateHistory(files, {"/b"}, {}, 20);
  EXPECT_EQ(test::ReadBytes(folder.Path() / kHistoryFileName), CrLfLines({"/a", "/b"}));
}

}  // namespace
}  // namespace kvx

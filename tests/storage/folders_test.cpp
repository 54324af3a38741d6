// folders_test.cpp: how a folder is named in its folder list however its path is written, and a root's list.
#include <filesystem>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "storage/folders.h"
#include "support/test_support.h"

namespace kvx {
namespace {

// Five spellings of one folder must give the same three rows. Each row pairs a shown text with a
// full path: the folder itself, "..", and its one subfolder.
TEST(FoldersTest, AFolderIsNamedByItsCleanFullPathHoweverItIsWritten) {
  test::TempFolder temp;
  // This folder has two roles: it is the third row expected below, and it must exist for the
  // spellings that go down into it and back up.
  std::filesystem::create_directory(temp.Path() / "sub");
  const std::string here = temp.Text();
  const struct {
    const char* name;
    std::string path;
  } cases[] = {{"AsItIs", here},
               {"TrailingSeparator", here + "/"},
               {"DoubledSeparator", temp / "sub" + "//.."},
               {"DotInside", here + "/./"},
               {"UpFromASubfolder", temp / "sub" + "/.."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FolderEntry> entries = ReadFolder(c.path);
    // An ASSERT, because the lines below index three entries and must not run on a shorter list.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (FolderEntry{here, here}));
    // The shown text stays ".." while the path beside it is the parent's own full path, not the
    // folder's path with ".." added.
    EXPECT_EQ(entries[1], (FolderEntry{"..", Utf8Text(temp.Path().parent_path())}));
    EXPECT_EQ(entries[2], (FolderEntry{"sub", temp / "sub"}));
  }
}

TEST(FoldersTest, ARootHasNoParentEntry) {
  // Taking the root from the temporary folder's path gives one that fits the host, such as "/" on
  // POSIX systems.
  const std::string root = Utf8Text(std::filesystem::temp_directory_path().root_path());
  const std::vector<FolderEntry> entries = ReadFolder(root);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0], (FolderEntry{root, root}));
  for (const FolderEntry& entry : entries) EXPECT_NE(entry.text, "..");
}

TEST(FoldersTest, FilesMatchTheirPatternWithoutRegardToCaseInTheOrderAPersonExpects) {
  test::TempFolder temp;
  for (const char* name : {"Sudoku10.txt", "sudoku2.TXT", "SudokuHARD1.txt", "Sudoku2.dat", "Notes.txt",
                           "SudokuA.txt", "Sudoku1.txt"}) {
    test::WriteBytes(temp.Path() / name, "");
  }
  // The name fits "Sudoku*.txt" but belongs to a folder, so its absence from every expected list
  // shows that only files are returned.
  std::filesystem::create_directory(temp.Path() / "SudokuFolder.txt");
  const struct {
    const char* name;
    const char* pattern;
    // Digits compare as whole numbers, so 2 comes before 10, and numbers come before letters.
    // Sudoku2.dat and sudoku2.TXT tie up to the dot, where "d" precedes "t".
    std::vector<std::string> files;
  } cases[] = {
      {"FilterOff",
       "Sudoku*.txt",
       {"Sudoku1.txt", "sudoku2.TXT", "Sudoku10.txt", "SudokuA.txt", "SudokuHARD1.txt"}},
      {"FilterHard", "SudokuhArD*.txt", {"SudokuHARD1.txt"}},
      {"AnyExtension",
       "Sudoku*",
       {"Sudoku1.txt", "Sudoku2.dat", "sudoku2.TXT", "Sudoku10.txt", "SudokuA.txt", "SudokuHARD1.txt"}},
      {"ThreeLetterExtension",
       "*.???",
       {"Notes.txt", "Sudoku1.txt", "Sudoku2.dat", "sudoku2.TXT", "Sudoku10.txt", "SudokuA.txt",
        "SudokuHARD1.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadFiles(temp.Text(), c.pattern), c.files);
  }
  // A folder that does not exist is an error, not an empty list.
  EXPECT_THROW(ReadFiles(temp / "gone", "*"), RunTimeError);
}

// Capitals sort among the small letters, and a number's leading zeros put it after the same number
// without them.
TEST(FoldersTest, ListOrderIgnoresCaseAndWeighsNumbersByTheirValue) {
  const struct {
    const char* name;
    std::vector<std::string> files;  // in the order a person expects
  } cases[] = {
      {"CapitalZAfterSmallA", {"Sudokualpha.txt", "SudokuBeta.txt", "Sudokugamma.txt", "SudokuZeta.txt"}},
      {"LeadingZeros", {"Sudoku1.txt", "Sudoku01.txt", "Sudoku001.txt", "Sudoku2.txt", "Sudoku010.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder temp;
    // Files are created last to first, so a list in order of creation would fail.
    for (auto it = c.files.rbegin(); it != c.files.rend(); ++it) test::WriteBytes(temp.Path() / *it, "");
    EXPECT_EQ(ReadFiles(temp.Text(), "Sudoku*.txt"), c.files);
  }
}

}  // namespace
}  // namespace kvx

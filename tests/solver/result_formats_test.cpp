// result_formats_test.cpp: each result file's reader against what its writer wrote, and box pair lines as a
// person may have edited them.
#include <filesystem>

#include "solver/perm_list.h"
#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

// The golden files of the search of 20 two-choice boxes, read through a program's files.
class ResultFormatsTest : public ::testing::Test {
 protected:
  ResultFormatsTest()
      : files([] { return Utf8Text(fs::path(KVX_FIXTURES_DIR) / "golden" / "SudokuStall20"); }) {}
  TextFiles files;
};

TEST_F(ResultFormatsTest, RecordsFileGivesBackItsBoxPairsAndRecordLines) {
  const test::RecordsParts parts = test::ReadRecordsFile(files);
  const std::vector<DualBox>& pairs = parts.pairs;
  ASSERT_EQ(pairs.size(), 20u);
  EXPECT_EQ(BoxPairLine(pairs.front()), "02   25");
  // The perm list is the records' box pairs, line for line.
  const std::vector<DualBox> list = ReadPermList(files, PermListName("SudokuStall20.txt"));
  ASSERT_EQ(list.size(), pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(BoxPairLine(list[i]), BoxPairLine(pairs[i]));

  int solutions = 0;
  PermSummary summary;
  for (const std::string& line : parts.records) {
    if (test::ParseRecordLine(line).solution) ++solutions;
    test::AddRecordLine(summary, line);
  }
  EXPECT_EQ(parts.records.size(), 321u);
  EXPECT_EQ(solutions, 7);
  // The summary made from those lines is the one PermOptions.txt keeps.
  const test::PermOptions options = test::ReadPermOptions(files);
  EXPECT_EQ(options.puzzleFileName, "SudokuStall20.txt");
  EXPECT_EQ(options.lines, PermOptionsLines(summary.Message()));
}

TEST_F(ResultFormatsTest, StatusFileReadsBackAsTheGridItWasWrittenFrom) {
  const Grid grid = test::ReadStatusFile(files);
  test::TempFolder folder;
  const TextFiles out([&] { return folder.Text(); });
  WriteStatusFile(out, grid);
  EXPECT_EQ(test::ReadBytes(folder.Path() / kStatusFileName),
            test::ReadBytes(fs::path(KVX_FIXTURES_DIR) / "golden" / "SudokuStall20" / kStatusFileName));
  EXPECT_EQ(test::EncodeBoard(test::ReadStatusFile(out)), test::EncodeBoard(grid));
}

TEST(BoxPairLineTest, EditedLinesPlaceNoDigitWhereTheyNameNoBoxOrChoice) {
  struct Case {
    const char* name;
    const char* line;
    DualBox pair;  // first, second, box
  };
  for (const Case& c : std::vector<Case>{{"AsWritten", "05   37", {3, 7, 5}},
                                         {"BoxOffTheBoard", "82   37", {3, 7, 0}},
                                         {"NoBox", "x5   37", {3, 7, 0}},
                                         {"ShortLine", "05", {0, 0, 5}},
                                         {"LetterForAChoice", "41   a9", {0, 9, 41}}}) {
    SCOPED_TRACE(c.name);
    const DualBox pair = ParseBoxPairLine(c.line);
    EXPECT_EQ(pair.Box, c.pair.Box);
    EXPECT_EQ(pair.FirstDigit, c.pair.FirstDigit);
    EXPECT_EQ(pair.SecondDigit, c.pair.SecondDigit);
  }
  EXPECT_EQ(BoxPairLine({3, 7, 5}), "05   37");
}

}  // namespace
}  // namespace kvx

// collections_test.cpp: collections of one puzzle a line, and single .sdk and .ss grids, read into puzzles.
#include <gtest/gtest.h>

#include "puzzlefiles/collections.h"

namespace kvx {
namespace {

const std::string kPuzzle =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string kGivens =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

TEST(CollectionsTest, ACollectionKeepsItsPuzzlesAndSaysWhichLinesAreNot) {
  const std::string text = "# a collection\r\n" + kPuzzle + "\r\n\r\n" + kGivens + " hard one\r\n" +
                           kPuzzle.substr(0, 80) + "\r\n" + kPuzzle + "x\r\n" + kPuzzle.substr(0, 40) + "a" +
                           kPuzzle.substr(41) + "\n   \n" + kPuzzle + "\t# tabbed comment";
  const Collection read = ReadCollection(text);
  ASSERT_EQ(read.puzzles.size(), 3u);
  EXPECT_EQ(read.puzzles[0].line, 2);
  EXPECT_EQ(read.puzzles[1].line, 4);
  EXPECT_EQ(read.puzzles[2].line, 9);
  for (const CollectedPuzzle& puzzle : read.puzzles) EXPECT_EQ(puzzle.givens, kGivens) << puzzle.line;
  ASSERT_EQ(read.problems.size(), 3u);
  EXPECT_EQ(read.problems[0].line, 5);
  EXPECT_EQ(read.problems[0].reason, "it has 80 characters before its comment, not 81");
  EXPECT_EQ(read.problems[1].line, 6);
  EXPECT_EQ(read.problems[1].reason, "character 82 is neither a digit, \".\" nor \"0\"");
  EXPECT_EQ(read.problems[2].line, 7);
  EXPECT_EQ(read.problems[2].reason, "character 41 is neither a digit, \".\" nor \"0\"");
}

// A byte order mark before the first line, as some editors save a file, is no part of it.
TEST(CollectionsTest, AByteOrderMarkStartsACollectionOrAGridAsIfItWereNotThere) {
  const Collection lines = ReadCollection("\xEF\xBB\xBF" + kPuzzle + "\r\n" + kPuzzle + "\r\n");
  EXPECT_TRUE(lines.problems.empty());
  ASSERT_EQ(lines.puzzles.size(), 2u);
  EXPECT_EQ(lines.puzzles[0].line, 1);
  EXPECT_EQ(lines.puzzles[0].givens, kGivens);
  std::string sdk = "\xEF\xBB\xBF";
  for (std::size_t r = 0; r < 9; ++r) sdk += kPuzzle.substr(9 * r, 9) + "\r\n";
  const Collection grid = ReadGrid(sdk);
  EXPECT_TRUE(grid.problems.empty());
  ASSERT_EQ(grid.puzzles.size(), 1u);
  EXPECT_EQ(grid.puzzles[0].givens, kGivens);
}

TEST(CollectionsTest, SdkAndSsGridsAreOnePuzzleEach) {
  std::string sdk = "#A a grid\r\n#D made by hand\r\n", ss;
  for (int r = 0; r < 9; ++r) {
    const std::string row = kPuzzle.substr(static_cast<std::size_t>(9 * r), 9);
    sdk += row + "\r\n";
    ss += row.substr(0, 3) + "|" + row.substr(3, 3) + "|" + row.substr(6, 3) + "\n";
    if (r == 2 || r == 5) ss += "-----------\n";
  }
  for (const auto& [name, text] : {std::pair{"Sdk", sdk}, std::pair{"Ss", ss}}) {
    SCOPED_TRACE(name);
    const Collection read = ReadGrid(text);
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.puzzles.size(), 1u);
    EXPECT_EQ(read.puzzles[0].givens, kGivens);
  }
  const struct {
    const char* name;
    std::string text;
    std::string reason;
  } bad[] = {
      {"ShortRow", "53..7...\r\n", "a row of 8 boxes, not 9"},
      {"EightRows", sdk.substr(0, sdk.rfind("....8..79")), "8 rows, not 9"},
      {"NotABox", "53..7..?.\r\n", "the character \"?\" is no box"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    const Collection read = ReadGrid(c.text);
    EXPECT_TRUE(read.puzzles.empty());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].reason, c.reason);
  }
}

}  // namespace
}  // namespace kvx

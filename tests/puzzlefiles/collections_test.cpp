// collections_test.cpp: what a file holds and the puzzles read from it, over a file in every layout; the
// words for a line that is no puzzle; the program's own puzzle file told apart from grids by its content.
#include <gtest/gtest.h>

#include "puzzlefiles/collection_files.h"
#include "puzzlefiles/collections.h"
#include "puzzlefiles/layout_cases.h"
#include "support/test_support.h"

namespace kvx {
namespace {

using test::kNone;
using test::kRules;
using test::kRulesSolved;
using test::kStall;
using test::LayoutCase;

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, ReadsThePuzzlesAndReportsTheLines) {
  const LayoutCase& layout = GetParam();
  test::TempFolder folder;
  test::WriteBytes(folder.Path() / layout.file, layout.text);
  TextFiles files({});
  PuzzleSource source(files, folder / layout.file);
  ASSERT_EQ(source.Holds(), layout.holds);
  EXPECT_EQ(source.Failure(), "");
  std::vector<std::pair<std::int64_t, std::string>> puzzles;
  std::vector<std::int64_t> problems;
  switch (layout.holds) {
    case FileHolds::Puzzles: {
      CollectedPuzzle puzzle;
      std::vector<std::string> reasons;
      while (source.Next(puzzle, [&](const CollectionProblem& problem) {
        problems.push_back(problem.line);
        reasons.push_back(problem.reason);
      }))
        puzzles.emplace_back(puzzle.line, puzzle.givens);
      EXPECT_EQ(source.Count(), puzzles.size());
      for (const std::string& reason : reasons) EXPECT_FALSE(reason.empty());
      break;
    }
    case FileHolds::PuzzleFile: {
      // Left to its loader: the lines it reads, from the start of the file, and nothing is read here.
      std::string read;
      for (const std::string& line : source.OwnLines()) read += line + "\r\n";
      EXPECT_EQ(layout.text.substr(0, read.size()), read);
      EXPECT_EQ(source.OwnFault().empty(), !layout.puzzles.empty()) << source.OwnFault();
      CollectedPuzzle puzzle;
      EXPECT_FALSE(source.Next(puzzle, [](const CollectionProblem&) {}));
      puzzles = layout.puzzles;
      break;
    }
    case FileHolds::NoPuzzle:
      EXPECT_EQ(source.Count(), 0u);
      if (source.Refusal().line != 0) problems.push_back(source.Refusal().line);
      EXPECT_TRUE(source.Refusal().reason.starts_with("it holds no puzzle")) << source.Refusal().reason;
      break;
  }
  EXPECT_EQ(puzzles, layout.puzzles);
  EXPECT_EQ(problems, layout.problems);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, ::testing::ValuesIn(test::LayoutCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// What a line that is no puzzle is said to be.
TEST(CollectionsTest, ALineThatIsNoPuzzleIsSaidWhatItIs) {
  std::string withA = kRules;
  withA[40] = 'a';
  std::string withEscape = kRules;
  withEscape[9] = '\x1B';
  const struct {
    const char* name;
    std::string text;
    std::string reason;
  } cases[] = {
      {"ShortWithoutComment", kRules + "\n123\n", "it has 3 characters, not 81"},
      {"ShortBeforeAComment", kRules + "\n" + kRules.substr(0, 80) + " hard\n",
       "it has 80 characters before a space, not 81"},
      {"ShortBeforeAField", kRules + "\n" + kRules.substr(0, 80) + ":1\n",
       "it has 80 characters before \":\", not 81"},
      {"Long", kRules + "\n" + kRules + "0\n", "it has 82 characters, not 81"},
      {"NoBox", kRules + "\n" + withA + "\n", "character 41 (\"a\") is neither a digit nor a blank"},
      {"ControlCharacterShownByItsCode", kRules + "\n" + withEscape + "\n",
       "character 10 (byte 0x1B) is neither a digit nor a blank"},
      {"Text", kRules + "\nsome words\n", "it is neither a puzzle, a row of a grid nor a comment"},
      {"LongerThanAnyLine", kRules + "\n" + std::string(70000, '1') + "\n",
       "it is longer than any puzzle line"},
      {"EndOfTextInTheMiddle", kRules + "\n\x1A\n" + kRules + "\n",
       "it is neither a puzzle, a row of a grid nor a comment"},
      {"ShortRowOfAGrid", "Grid\n" + kRules.substr(0, 9) + "\n" + kRules.substr(9, 8) + "\n",
       "a row of 8 boxes, not 9"},
      {"NoBoxInARow", "Grid\n" + kRules.substr(0, 9) + "\n" + kRules.substr(9, 8) + "a\n",
       "the character \"a\" is no box"},
      {"GridShortOfNineRows", "Grid\n" + kRules.substr(0, 9) + "\n" + kRules.substr(9, 9) + "\nthe end\n",
       "a grid of 2 rows, not 9"},
      {"JsonStringShort", "[\"" + kRules + "\", \"123\"]", "it has 3 characters, not 81"},
      {"JsonPuzzleMemberWithNoBox", "[{\"puzzle\": \"" + withA + "\"}]",
       "character 41 (\"a\") is neither a digit nor a blank"},
      {"JsonBrokenOff", "[\"" + kRules + "\", \"" + kStall, "the JSON breaks off here"},
      {"JsonTooDeep", std::string(300, '['), "the JSON nests deeper than any collection"},
      {"XmlAttributeTooLong", "<game data=\"" + std::string(5000, '1') + "\"/>",
       "it has 5000 characters, not 81"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Collection read = ReadPuzzles(c.text);
    ASSERT_FALSE(read.problems.empty());
    EXPECT_EQ(read.problems.front().reason, c.reason);
  }
}

// A line of text is a title before the file's first puzzle and a heading before a grid's first row; before
// anything else, or at the end, it is reported, and once.
TEST(CollectionsTest, TitlesAndHeadingsAreSkippedOtherTextIsReportedOnce) {
  std::string grid;
  for (std::size_t r = 0; r < 9; ++r) grid += kStall.substr(9 * r, 9) + "\n";
  const struct {
    const char* name;
    std::string text;
    std::vector<std::int64_t> puzzles, problems;
  } cases[] = {
      {"TitleThenHeading", "A title\nGrid 1\n" + grid, {3}, {}},
      {"TitleThenText", "A title\nmore words\n" + kRules + "\n", {3}, {1, 2}},
      {"TextBetweenLinesOf81", kRules + "\nwords\n" + kRules + "\n", {1, 3}, {2}},
      {"HeadingAfterLinesOf81", kRules + "\nGrid 1\n" + grid, {1, 3}, {}},
      {"TextAfterTheLast", kRules + "\nwords\n", {1}, {2}},
      {"TitleAlone", "A title\n", {}, {1}},
      // A puzzle line gone wrong is no title or heading.
      {"BadPuzzleLineFirst", kRules.substr(0, 80) + "\n" + kRules + "\n", {2}, {1}},
      {"CountThenABadPuzzleLine", "2\n" + kRules.substr(0, 80) + "\n" + kRules + "\n", {3}, {2}},
      {"BadPuzzleLineBeforeAGrid", kRules + "\n" + kRules.substr(0, 80) + "\n" + grid, {1, 3}, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Collection read = ReadPuzzles(c.text);
    std::vector<std::int64_t> puzzles, problems;
    for (const CollectedPuzzle& puzzle : read.puzzles) puzzles.push_back(puzzle.line);
    for (const CollectionProblem& problem : read.problems) problems.push_back(problem.line);
    EXPECT_EQ(puzzles, c.puzzles);
    EXPECT_EQ(problems, c.problems);
  }
}

// The program's own puzzle file is told from grids by its content alone: its nine rows and answers, and no
// other puzzle after them.
TEST(CollectionsTest, APuzzleFileOfTheProgramsOwnIsToldByItsContent) {
  const auto rows = [](const std::string& puzzle, const std::string& end) {
    return test::Rows(puzzle, test::Together, end);
  };
  const struct {
    const char* name;
    std::string text;
    FileHolds holds;
  } cases[] = {
      {"NineRowsAndAnswers", rows(kRules, "\r\n") + rows(kRulesSolved, "\r\n"), FileHolds::PuzzleFile},
      {"AnswersEndedEarlyByAnEmptyLine", rows(kRules, "\n") + rows(kRulesSolved, "\n").substr(0, 30) + "\n",
       FileHolds::PuzzleFile},
      {"AnswersCutShort", rows(kRules, "\n") + rows(kRulesSolved, "\n").substr(0, 30), FileHolds::PuzzleFile},
      {"AnotherGridAfterTheEmptyLine", rows(kRules, "\n") + "\n" + rows(kStall, "\n"), FileHolds::Puzzles},
      {"AnotherGridAfterTheAnswers",
       rows(kRules, "\n") + rows(kRulesSolved, "\n") + "\n" + rows(kStall, "\n"), FileHolds::Puzzles},
      {"ALineBeforeTheRows", "1\n" + rows(kRules, "\n"), FileHolds::Puzzles},
      {"TextForAnswers", rows(kRules, "\n") + "by hand\n", FileHolds::Puzzles},
      // Its answers are a grid where a puzzle file has them: any other byte is a blank to its loader.
      {"OtherBytesForBlanksBeforeAnswers",
       rows(test::Blanked(kRules, '\xE9'), "\r\n") + rows(kRulesSolved, "\r\n"), FileHolds::PuzzleFile},
      {"LinesOf81", kRules + "\n", FileHolds::Puzzles},
      // A lone line feed in a file with carriage returns is part of its line to the loader.
      {"LineFeedsInAFileOfCarriageReturns", rows(kRules, "\n") + "\r\n", FileHolds::Puzzles},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    test::WriteBytes(folder.Path() / "SudokuOwn.txt", c.text);
    TextFiles files({});
    const PuzzleSource source(files, folder / "SudokuOwn.txt");
    EXPECT_EQ(source.Holds(), c.holds);
  }
}

TEST(CollectionsTest, AFileThatCannotBeOpenedIsLeftToTheLoader) {
  test::TempFolder folder;
  TextFiles files({});
  const PuzzleSource missing(files, folder / "SudokuMissing.txt");
  EXPECT_EQ(missing.Holds(), FileHolds::PuzzleFile);
  EXPECT_EQ(missing.Failure(), "there is no such file");
  const PuzzleSource folderItself(files, folder.Text());
  EXPECT_EQ(folderItself.Failure(), "it is no plain file");
}

TEST(CollectionsTest, ImportedNamesArePaddedToTheCollectionsCount) {
  EXPECT_EQ(ImportedName("top", 7, 9), "Sudokutop-7.txt");
  EXPECT_EQ(ImportedName("top", 7, 10), "Sudokutop-07.txt");
  EXPECT_EQ(ImportedName("top95", 95, 1000), "Sudokutop95-0095.txt");
}

}  // namespace
}  // namespace kvx

// puzzle_file_test.cpp: a puzzle file read into its value as the loader reads it, the words for one that does
// not load, and the nine lines the program writes.
#include "puzzlefiles/puzzle_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace kvx {
namespace {

// Three givens and six zeros. A zero is a box read as blank, so nine of these rows count 81 givens
// read. Stacked nine times they repeat digits down the columns and still load, as reading does not
// check the puzzle's rules.
constexpr const char* kRow = "530070000";
constexpr const char* kAnswer = "534678912";

std::vector<std::string> Repeated(const std::string& line, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), line);
}

// Every line gets its ending, the last one too, so an empty string in the list is a real empty
// line and an empty list is an empty file.
std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The error number NeedLines throws for nine lines, or 0 when they are there.
int NineLinesError(const PuzzleFile& file) {
  try {
    NeedLines(file, kPuzzleLines);
    return 0;
  } catch (const RunTimeError& error) {
    return error.number;
  }
}

PuzzleFile Read(const std::string& text) {
  LineReader reader = LinesOf(text, LineEnds::Program);
  return ReadPuzzleFile(reader);
}

TEST(PuzzleFileTest, TheFileIsReadAsItsLoaderReadsIt) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    PuzzleFile::Fault fault;
    std::size_t linesKept;  // of the file's lines, from its first
    int givensRead, answersRead;
    bool answersGiven;
    const char* refusal;
  };
  // Twenty lines in all, of which 18 are kept: reading stops at the ninth answer line, so the
  // empty line and the note after it are not taken.
  std::vector<std::string> answersThenMore = Repeated(kRow, 9);
  for (const auto& line : Repeated(kAnswer, 9)) answersThenMore.push_back(line);
  answersThenMore.push_back("");
  answersThenMore.push_back("Solved answers to a puzzle");
  // Thirteen lines, 12 kept: the empty line that ends the answers is kept itself, the note after
  // it is not. Two answer lines give 18 answers, too few for answersGiven.
  std::vector<std::string> endedEarly = Repeated(kRow, 9);
  endedEarly.insert(endedEarly.end(), {kAnswer, kAnswer, "", "a note"});
  // Eight rows fill 72 boxes and the ninth holds ten characters, so its last one would be box 82.
  // The count stays at 81 and the line is still kept.
  std::vector<std::string> tooMany = Repeated(kRow, 8);
  tooMany.push_back(std::string(kRow) + "1");
  const std::vector<Case> cases = {
      {"NoAnswers", Repeated(kRow, 9), PuzzleFile::Fault::None, 9, 81, 0, false, ""},
      {"NineAnswerLinesThenTheRest", answersThenMore, PuzzleFile::Fault::None, 18, 81, 81, true, ""},
      {"AnEmptyLineEndsTheAnswers", endedEarly, PuzzleFile::Fault::None, 12, 81, 18, false, ""},
      {"Empty",
       {},
       PuzzleFile::Fault::CutShort,
       0,
       0,
       0,
       false,
       "The file is empty; a puzzle needs nine lines."},
      {"OneLine",
       {kRow},
       PuzzleFile::Fault::CutShort,
       1,
       9,
       0,
       false,
       "The file ends after 1 line; a puzzle needs nine lines."},
      {"TheEightysecondBox", tooMany, PuzzleFile::Fault::TooManyGivens, 9, 81, 0, false,
       "This file has greater than 81 Sudoku box details. Amend it and try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PuzzleFile file = Read(Text(c.lines));
    EXPECT_TRUE(file.opened);
    EXPECT_EQ(file.fault, c.fault);
    EXPECT_EQ(file.lines, std::vector<std::string>(c.lines.begin(), c.lines.begin() + c.linesKept));
    EXPECT_EQ(file.givensRead, c.givensRead);
    EXPECT_EQ(file.answersRead, c.answersRead);
    EXPECT_EQ(file.answersGiven, c.answersGiven);
    EXPECT_EQ(file.Refusal(), c.refusal);
    // Only the number of lines matters here: the file with too many givens is refused, yet has its
    // nine lines and gives no error.
    EXPECT_EQ(NineLinesError(file), c.linesKept >= 9 ? 0 : err::InputPastEnd);
  }
}

TEST(PuzzleFileTest, ShortRowsAreMadeUpWithBlanksAndCommasAreNoBoxes) {
  std::vector<std::string> lines = Repeated("", 9);
  lines[0] = "1,2,3";  // five characters, made up to nine: 1, 2, 3 and four blanks
  lines[1] = "456";
  const PuzzleFile file = Read(Text(lines));
  ASSERT_TRUE(file.Loads()) << file.Refusal();
  // The blanks are added before the commas are passed over: "1,2,3" becomes nine characters, two
  // of them commas, which leaves 7 boxes. The other eight lines give nine each, 79 in all, and a
  // file short of 81 boxes still loads.
  EXPECT_EQ(file.givensRead, 7 + 8 * 9);
  // Givens are indexed from 1, so this takes boxes 1 to 11. The second line's 4 lands in box 8, as
  // the box count runs on across lines.
  const std::vector<int> start(file.givens.begin() + 1, file.givens.begin() + 12);
  EXPECT_EQ(start, (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 4, 5, 6, 0}));
}

TEST(PuzzleFileTest, ALineLongerThanTheLoaderCanUseIsError75) {
  std::vector<std::string> lines = Repeated(kRow, 9);
  // Commas fill no boxes, so only the length of this fourth line can stop the reading, not the box
  // count.
  lines[3] = std::string(kLongestPuzzleLine + 1, ',');
  const PuzzleFile file = Read(Text(lines));
  EXPECT_EQ(file.fault, PuzzleFile::Fault::LineTooLong);
  EXPECT_EQ(file.lines.size(), 3u);
  EXPECT_EQ(file.Refusal(), "The file cannot be read: Path/File access error (error 75).");
  // The fault that stopped the reading comes before the shortage of lines: three lines were kept,
  // but the error is not InputPastEnd.
  EXPECT_EQ(NineLinesError(file), err::PathFileAccess);
}

TEST(PuzzleFileTest, AFileThatCannotBeOpenedSaysWhy) {
  const test::TempFolder folder;
  const TextFiles files({});
  const PuzzleFile file = ReadPuzzleFile(files, (folder.Path() / "Missing.txt").string());
  EXPECT_FALSE(file.opened);
  EXPECT_EQ(file.fault, PuzzleFile::Fault::NotRead);
  EXPECT_EQ(file.Refusal(), "The file does not exist.");
  EXPECT_EQ(NineLinesError(file), err::FileNotFound);
}

TEST(PuzzleFileTest, TheWrittenPuzzleReadsBackAsItsGivens) {
  const std::string givens =
      "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
  EXPECT_EQ(PuzzleFileLines(givens)[8], "000080079");
  const PuzzleFile file = Read(PuzzleFileText(givens));
  ASSERT_TRUE(file.Loads()) << file.Refusal();
  std::string read;
  // A blank is held as 0 and turns back into '0', the same character the written rows use for it.
  for (int b = 1; b <= topo::kBoxes; ++b) read += static_cast<char>('0' + file.givens[b]);
  EXPECT_EQ(read, givens);
  EXPECT_EQ(file.lines, PuzzleFileLines(givens));
}

}  // namespace
}  // namespace kvx

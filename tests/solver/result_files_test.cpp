// result_files_test.cpp: the files a search leaves behind, byte for byte, and the summary of possible
// solutions cut into PermOptions.txt.
#include <filesystem>

#include "base/paths.h"
#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

using test::CrLfLines;
using test::ProgramTest;

// Runs solves through the program's own controls and compares the files they leave in the test
// folder, line by line, with expected text. Answers to the questions are set on the platform
// before the click, because Solvit carries the solve through to its summary within that one call.
// Two paths are followed: the records and lists written during a search, and the summary message
// that PermOptionsLines cuts into the lines of the options file. The summary's wording and the
// naming of the grid copy are also checked directly, without a solve.
class ResultFilesTest : public ProgramTest {};

TEST_F(ResultFilesTest, RecordsStatusAndPermOptionsOfASearch) {
  test::StartUpAsBefore(program, folder.Path());
  test::SetBoard(program, test::kRectangle);
  platform.answers = {Answer::Yes};  // the summary
  program.Main().Solvit.RaiseClick();
  // Four box pairs give 16 perms, of which three are recorded. Perm 6 is 0110, so boxes 33, 36, 42
  // and 45 take 1, 3, 3, 1; perm 9 is 1001 and takes the reverse. Perm 0 puts a 1 in both 33 and
  // 36, which share row 4, yet it is listed, without marks.
  EXPECT_EQ(
      Read(kRecordsFileName),
      CrLfLines({"Records for  03-29-2006 14:05:09", "", "**  = equal blanks and remainder",
                 "##** = zero blanks and remainder", "Unshown Perms have grid logic conflict and are ignored",
                 "", "Perms", "box pair", "33   13", "36   13", "42   13", "45   13", "",
                 "Perm\tUnfilled\tUnused\tBinary", " \t4\t\t4\tbefore perms", "0\t0\t\t0\t0000",
                 "##**6\t0\t\t0\t0110", "##**9\t0\t\t0\t1001"}));
  // The status file holds the grid as it stood before a perm was applied: boxes 33, 36, 42 and 45
  // are still blank, written as 0.
  EXPECT_EQ(Read(kStatusFileName), CrLfLines({"534678912", "672195348", "198342567", "859760420", "426850790",
                                              "713924856", "961537284", "287419635", "345286179"}));
  EXPECT_EQ(Read(kPermOptionsFileName),
            CrLfLines({"Perms possible options for No File Selected Yet", "",
                       "Be warned that some Sudokus have more than one legitimate solution",
                       "even though those solutions might not be as published", "",
                       "The solution may not be obvious", "and may require several layers of permutations",
                       "which this program cannot handle", "",
                       "Possible solution(s) having 0 blanks remaining at:", "", "Perm 6", "Perm 9", ""}));
  // The first question is already the summary: a board set without a file brings no offer of a
  // grid copy, and 16 perms bring no long search warning.
  EXPECT_EQ(platform.questions[0].icon, MessageKind::Warning);
  EXPECT_EQ(platform.questions[0].question, Question::Summary);
}

TEST_F(ResultFilesTest, SummaryLinesForSolutionsAndOtherPerms) {
  const std::vector<std::string> opening{"Be warned that some Sudokus have more than one legitimate solution",
                                         "even though those solutions might not be as published",
                                         "",
                                         "The solution may not be obvious",
                                         "and may require several layers of permutations",
                                         "which this program cannot handle"};
  struct Case {
    const char* name;
    std::vector<std::string> records;
    // Lines marked "##**" are listed as solutions and those with "**" alone as other perms; an
    // unmarked line such as perm 3 appears in neither list. Without a solution the other perms are
    // left out too, so that case expects the same lines as no records at all.
    std::vector<std::string> after;  // the lines after the opening six
  };
  const std::vector<Case> cases{
      {"SolutionsAndOthers",
       {"##**5\t0\t\t0\t0101", "3\t2\t\t1\t0011", "##**9\t0\t\t0\t1001", "**12\t4\t\t4\t1100",
        "**17\t2\t\t2\t10001"},
       {"", "Possible solution(s) having 0 blanks remaining at:", "", "Perm 5", "Perm 9", "", "",
        "Other possible solutions might lie within Perms:", "12, 17"}},
      {"SolutionsOnly",
       {"##**123\t0\t\t0\t1111011"},
       {"", "Possible solution(s) having 0 blanks remaining at:", "", "Perm 123", ""}},
      {"OthersWithoutSolution", {"**5\t4\t\t4\t101", "**123\t4\t\t4\t1111011"}, {"", ""}},
      {"Nothing", {}, {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PermSummary summary;
    for (const std::string& line : c.records) test::AddRecordLine(summary, line);
    const std::string message = summary.Message();
    // The message closes with the question put to the user, which must not reach the file; the
    // expected lines below therefore end before it.
    EXPECT_TRUE(
        message.ends_with("\n\r\rDo you wish to make a copy of this info, into file PermOptions.txt ?"));
    std::vector<std::string> expected = opening;
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(PermOptionsLines(message), expected);
  }
}

TEST_F(ResultFilesTest, GridCopyAndPermListsLetAPermValueRunOnTheCopy) {
  // The puzzle file carries answers, which the copy keeps.
  std::string file = test::PuzzleFileText(test::kThreeBoxes);
  const std::string answers = test::kSolved;
  for (int r = 0; r < 9; ++r) file += answers.substr(static_cast<std::size_t>(9 * r), 9) + "\r\n";
  Write("SudokuThree.txt", file);
  ASSERT_TRUE(test::LoadFile(program, PathOf("SudokuThree.txt"), "SudokuThree.txt"));
  // Three boxes make 8 perms, too few for the long search warning, so the two answers meet the
  // grid copy and the summary in that order.
  platform.answers = {Answer::Yes, Answer::No};  // the grid copy, the summary
  program.Main().Solvit.RaiseClick();
  ASSERT_GE(platform.questions.size(), 1u);
  // In lower case where names ignore case, as the copy's path is made.
  const std::string copyPath = paths::CaseForHost(PathOf("SudokuThree[2].txt"), false);
  EXPECT_EQ(platform.questions[0].text,
            "Do you wish to take a copy of the grid as it now stands\n\rimmediately prior "
            "to the Perms commencing?\n\r\rFile " +
                copyPath);
  EXPECT_EQ(platform.questions[0].icon, MessageKind::Question);
  EXPECT_EQ(platform.questions[0].question, Question::GridCopy);

  const auto copy = test::Lines(Read("SudokuThree[2].txt"));
  // Nine rows of the grid are followed by the nine rows of answers.
  ASSERT_EQ(copy.size(), 18u);
  const std::string base = test::EncodeBoard(program.Perm().PermBaseGrid);
  for (int r = 0; r < 9; ++r) {
    std::string row = base.substr(static_cast<std::size_t>(9 * r), 9);
    // EncodeBoard marks a blank with a dot, while the copy writes it as a space.
    for (char& ch : row) ch = ch == '.' ? ' ' : ch;
    EXPECT_EQ(copy[static_cast<std::size_t>(r)], row) << "row " << r + 1;
    EXPECT_EQ(copy[static_cast<std::size_t>(9 + r)], answers.substr(static_cast<std::size_t>(9 * r), 9));
  }
  const auto records = test::Lines(Read(kRecordsFileName));
  // Seven heading lines and "box pair" take indexes 0 to 7, so the three pairs are at 8 to 10.
  const std::vector<std::string> pairs(records.begin() + 8, records.begin() + 11);
  EXPECT_EQ(test::Lines(Read("PermSudokuThree.txt")), pairs);
  EXPECT_EQ(Read("PermSudokuThree[2].txt"), Read("PermSudokuThree.txt"));
  EXPECT_TRUE(std::filesystem::exists(PathOf("AnswersSudokuThree.txt")));

  // Loaded, the copy takes a Perm value: its perm list is found under its own name.
  ASSERT_TRUE(test::LoadFile(program, copyPath, "SudokuThree[2].txt"));
  // Cleared so that the check below sees just what the keyed perm asks.
  platform.questions.clear();
  program.Main().Text1.SetText("5");
  program.Main().Text1.RaiseKeyPress(13);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.questions.empty());
  const auto keyed = test::Lines(Read(kRecordsFileName));
  // Eleven lines up to the last pair, an empty one, the column heading and "before perms" leave
  // index 14 for the single record.
  ASSERT_EQ(keyed.size(), 15u);
  EXPECT_TRUE(keyed[14].ends_with("\t101"));
  // Leading marks are skipped, so the check holds whether or not perm 5 is marked.
  EXPECT_EQ(keyed[14].substr(keyed[14].find_first_not_of("#*"), 2), "5\t");
  EXPECT_TRUE(program.Main().Label6.Visible());
}

// Another program solving in the same folder replaces PermsSudoku.txt once this solve has closed it, while
// this one still asks its questions: the perm lists and the summary are this search's all the same.
TEST_F(ResultFilesTest, PermListsAndSummaryComeFromTheSearchNotFromTheRecordsFile) {
  Write("SudokuThree.txt", test::PuzzleFileText(test::kThreeBoxes));
  const auto solve = [&] {
    EXPECT_TRUE(test::LoadFile(program, PathOf("SudokuThree.txt"), "SudokuThree.txt"));
    program.Main().Solvit.RaiseClick();
    return std::vector<std::string>{Read("PermSudokuThree.txt"), Read("PermSudokuThree[2].txt"),
                                    Read(kPermOptionsFileName)};
  };
  platform.fallbackAnswer = [](Question) { return Answer::Yes; };
  const std::vector<std::string> alone = solve();
  // Guards the comparison at the end, which two empty results would also pass.
  ASSERT_EQ(test::Lines(alone[0]).size(), 3u);

  // One pair and one solution, perm 1, so lists or a summary read back from this text would differ
  // from those of the three-box search.
  const std::string others =
      CrLfLines({"Records for SudokuOther.txt 03-29-2006 14:05:09", "", "**  = equal blanks and remainder",
                 "##** = zero blanks and remainder", "Unshown Perms have grid logic conflict and are ignored",
                 "", "Perms", "box pair", "01   12", "", "Perm\tUnfilled\tUnused\tBinary",
                 " \t1\t\t1\tbefore perms", "##**1\t0\t\t0\t1"});
  // Without this, files left by the first solve could satisfy the comparison even if the second
  // wrote none.
  for (const char* name : {"PermSudokuThree.txt", "PermSudokuThree[2].txt", kPermOptionsFileName})
    std::filesystem::remove(PathOf(name));
  // The records file is replaced at each question, before the answer that lets the lists or the
  // summary be written.
  platform.fallbackAnswer = [&](Question) {
    Write(kRecordsFileName, others);
    return Answer::Yes;
  };
  EXPECT_EQ(solve(), alone);
}

TEST_F(ResultFilesTest, GridCopyPathKeepsItsCaseOnACaseSensitiveFileSystem) {
  // The ending is lower case either way, since "[2].txt" replaces the last four characters; the
  // rest of the path follows the host.
  const std::string expected = paths::IgnoresCase() ? "c:\\puzzles\\hard[2].txt" : "C:\\PUZZLES\\HARD[2].txt";
  EXPECT_EQ(GridCopyPath("C:\\PUZZLES\\HARD.TXT"), expected);
}

TEST_F(ResultFilesTest, GridCopyOfAShortNameStaysInItsFolder) {
  // Four characters are cut whatever they are, so "abcde" becomes "a[2].txt", but a name of four
  // or fewer is kept whole. Cutting "/w/Sud" would leave "/w" and put the copy outside the folder.
  const struct {
    const char* name;
    const char* path;
    const char* copy;
  } cases[] = {
      {"TxtName", "/w/SudokuA.txt", "/w/SudokuA[2].txt"},
      {"ThreeCharacters", "/w/Sud", "/w/Sud[2].txt"},
      {"FourCharacters", "/w/a.tx", "/w/a.tx[2].txt"},
      {"FiveCharactersKeepTheRule", "/w/abcde", "/w/a[2].txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GridCopyPath(c.path), paths::CaseForHost(c.copy, false));
  }
}

}  // namespace
}  // namespace kvx

// perm_search_test.cpp: the permutation search: perm counts and the warning, perm digits, the conflict
// screen, possible solutions, what the search leaves behind, and keyed Perm values.
#include <filesystem>
#include <set>

#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

using test::ProgramTest;

class PermSearchTest : public ProgramTest {
 protected:
  void Solve(const std::vector<Answer>& answers) {
    platform.answers.assign(answers.begin(), answers.end());
    program.Main().Solvit.RaiseClick();
  }
  // The record lines of the records file: every line after the "before perms" line.
  std::vector<std::string> RecordLines() {
    const auto lines = test::Lines(Read(kRecordsFileName));
    std::vector<std::string> records;
    bool seen = false;
    for (const std::string& line : lines) {
      if (seen) records.push_back(line);
      seen = seen || line.ends_with("before perms");
    }
    return records;
  }
  // The perm number of a record line.
  static long long PermOf(const std::string& line) {
    const std::size_t start = line.find_first_not_of("#*");
    return std::stoll(line.substr(start, line.find('\t') - start));
  }
  void KeyPermValue(const std::string& text) {
    program.Main().Text1.SetText(text);
    program.Main().Text1.RaiseKeyPress(13);
  }
  PermSearch& search() { return Inside().Search(); }
};

TEST_F(PermSearchTest, WarningOnlyAboveSixteenPerms) {
  struct Case {
    const char* name;
    const char* board;
    int twoChoiceBoxes;
  };
  for (const Case& c : std::vector<Case>{
           {"None", test::kNoTwoChoice, 0}, {"Four", test::kRectangle, 4}, {"Five", test::kFiveBoxes, 5}}) {
    SCOPED_TRACE(c.name);
    test::SetBoard(program, c.board);
    platform.questions.clear();
    platform.beeps = 0;
    program.Main().Label11.SetVisible(false);
    Solve({Answer::No});  // the warning where there is one, else the summary
    EXPECT_EQ(search().perm.DualBoxCount, c.twoChoiceBoxes);
    ASSERT_EQ(platform.questions.size(), 1u);
    const auto& question = platform.questions[0];
    if (c.twoChoiceBoxes < 5) {
      EXPECT_TRUE(question.text.starts_with("Be warned"));
      EXPECT_TRUE(program.Main().Label6.Visible());
      continue;
    }
    EXPECT_EQ(question.text, "32 Perms to do which may take take some time\n\r\rDo you wish to continue?");
    EXPECT_EQ(question.icon, MessageKind::Warning);
    EXPECT_EQ(platform.beeps, 1);
    // Declined: the records stop after the box pairs and their empty line, and the solve ends quietly.
    EXPECT_EQ(test::Lines(Read(kRecordsFileName)).size(), 9u + 5u);
    EXPECT_FALSE(program.Main().Label6.Visible());
    EXPECT_FALSE(program.Main().Label11.Visible());
    EXPECT_TRUE(program.Main().Command1.Visible());
    EXPECT_TRUE(program.Main().Rules.Visible());
  }
}

TEST_F(PermSearchTest, PermDigitsFollowTheBinaryDigitsLowestBoxMostSignificant) {
  test::SetBoard(program, std::string(81, '.'));
  PermState& perm = search().perm;
  perm.DualBoxCount = 3;
  perm.DualBoxes[1] = {1, 2, 10};
  perm.DualBoxes[2] = {3, 4, 20};
  perm.DualBoxes[3] = {5, 6, 30};
  struct Case {
    long long number;
    const char* binary;
    int box10, box20, box30;
  };
  for (const Case& c : std::vector<Case>{{5, "101", 2, 3, 6}, {9, "001", 1, 3, 6}, {0, "000", 1, 3, 5}}) {
    SCOPED_TRACE(c.number);
    perm.PermNumber = c.number;
    PermEnumerator::ToBinary(perm);
    EXPECT_TRUE(PermEnumerator::Apply(perm, Inside().Board().BoxValue));
    EXPECT_EQ(perm.PermBinary, c.binary);
    EXPECT_EQ(program.Board().BoxValue[10], c.box10);
    EXPECT_EQ(program.Board().BoxValue[20], c.box20);
    EXPECT_EQ(program.Board().BoxValue[30], c.box30);
  }
  // A digit 0 or a box outside the board is skipped.
  test::SetBoard(program, std::string(81, '.'));
  perm.DualBoxCount = 2;
  perm.DualBoxes[1] = {0, 0, 10};
  perm.DualBoxes[2] = {7, 8, 0};
  perm.PermNumber = 0;
  PermEnumerator::ToBinary(perm);
  EXPECT_FALSE(PermEnumerator::Apply(perm, Inside().Board().BoxValue));
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), std::string(81, '.'));
}

TEST_F(PermSearchTest, ConflictScreenDropsEveryPermAfterTheFirstThatRepeatsInARowOrColumn) {
  struct Case {
    const char* name;
    const char* board;
    int boxes;
    std::vector<Answer> answers;  // an initializer_list would die with the table's temporary array
  };
  for (const Case& c : std::vector<Case>{{"Three", test::kThreeBoxes, 3, {Answer::No}},
                                         {"Five", test::kFiveBoxes, 5, {Answer::Yes, Answer::No}}}) {
    SCOPED_TRACE(c.name);
    test::SetBoard(program, c.board);
    Solve(c.answers);
    // What a literal check says: the grid the search started from plus each perm's digits, rows and
    // columns only.
    const auto lines = test::Lines(Read(kRecordsFileName));
    ASSERT_EQ(lines[7], "box pair");
    const Grid base = search().perm.PermBaseGrid;
    std::set<long long> expected{0};
    for (long long p = 1; p < (1LL << c.boxes); ++p) {
      Grid grid = base;
      for (int k = 1; k <= c.boxes; ++k) {
        const std::string& pair = lines[static_cast<std::size_t>(7 + k)];
        grid.Set(std::stoi(pair.substr(0, 2)), (p >> (c.boxes - k)) & 1 ? pair[6] - '0' : pair[5] - '0');
      }
      bool repeats = false;
      for (int unit = topo::kRowUnit; unit < topo::kSquareUnit; ++unit) {
        for (int d = 1; d <= 9; ++d) repeats = repeats || grid.Count(unit, d) > 1;
      }
      if (!repeats) expected.insert(p);
    }
    std::set<long long> recorded;
    for (const std::string& line : RecordLines()) recorded.insert(PermOf(line));
    EXPECT_EQ(recorded, expected);
    EXPECT_LT(recorded.size(), std::size_t{1} << c.boxes);
  }
}

TEST_F(PermSearchTest, FullGridThatRepeatsADigitIsNoPossibleSolution) {
  test::SetBoard(program, test::kRectangle);
  Solve({Answer::No});
  EXPECT_EQ(RecordLines(),
            (std::vector<std::string>{"0\t0\t\t0\t0000", "##**6\t0\t\t0\t0110", "##**9\t0\t\t0\t1001"}));
  EXPECT_EQ(program.Main().Label9.Caption(), "Possible solution at Perm 9");
  EXPECT_TRUE(program.Main().Label14.Visible());
  // The grid shows the last possible solution: perm 9, the rectangle's other way round.
  std::string perm9 = test::kSolved;
  for (const auto& [index, digit] :
       std::vector<std::pair<std::size_t, char>>{{32, '3'}, {35, '1'}, {41, '1'}, {44, '3'}}) {
    perm9[index] = digit;
  }
  EXPECT_EQ(test::ShownGrid(program), perm9);
  EXPECT_EQ(search().perm.SolutionsFound, 2);
  const std::string summary = platform.questions.back().text;
  EXPECT_NE(summary.find("at:\n\r\rPerm 6\n\rPerm 9\n\r\n\r\rDo you wish"), std::string::npos);
}

TEST_F(PermSearchTest, CaptionsWrittenByAPermAreUndoneWithIt) {
  test::SetBoard(program, test::kThreeBoxes);
  program.Main().Workings.RaiseClick();  // Show Choices: the rules write every placement into the grid
  Solve({Answer::No});
  const std::string shown = test::ShownGrid(program);
  Grid grid;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const char c = shown[static_cast<std::size_t>(b - 1)];
    grid.Set(b, c == '.' ? 0 : c - '0');
  }
  for (int unit = 0; unit < topo::kUnits; ++unit) {
    for (int d = 1; d <= 9; ++d) EXPECT_LE(grid.Count(unit, d), 1) << "unit " << unit << " digit " << d;
  }
  if (search().perm.SolutionsFound == 0) {
    EXPECT_EQ(shown, test::EncodeBoard(search().perm.PermBaseGrid));
  }
}

TEST_F(PermSearchTest, BoardAfterTheSearchIsAsTheLiteralStepsLeaveIt) {
  test::SetBoard(program, test::kFiveBoxes);
  Solve({Answer::Yes, Answer::No});
  const PermState& perm = search().perm;
  const long long last = perm.PermNumber - 1;
  bool lastRecorded = false;
  for (const std::string& line : RecordLines()) lastRecorded = lastRecorded || PermOf(line) == last;
  Grid expected = perm.PermBaseGrid;
  if (!lastRecorded) {
    for (int k = 1; k <= perm.DualBoxCount; ++k) {
      const DualBox& entry = perm.DualBoxes[k];
      expected.Set(entry.Box, (last >> (perm.DualBoxCount - k)) & 1 ? entry.SecondDigit : entry.FirstDigit);
    }
    EXPECT_GT(program.Board().ConflictCount, 0);
  }
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), test::EncodeBoard(expected));
  const auto choices = program.Board().BoxChoices;
  if (lastRecorded) {
    for (int b = 1; b <= topo::kBoxes; ++b) EXPECT_EQ(choices[b], 0) << b;
  } else {
    Inside().Assessment().FirstAssessment();
    EXPECT_EQ(choices, program.Board().BoxChoices);
  }
  EXPECT_EQ(perm.PermNumber, 32);
}

TEST_F(PermSearchTest, MoreThanTwentyTwoChoiceBoxesSearchesTheFirstTwenty) {
  test::SetBoard(program, test::kTwentyTwoBoxes);
  Solve({Answer::No});
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.find("22 boxes"), std::string::npos);
  EXPECT_NE(platform.messages[0].text.find("first 20"), std::string::npos);
  EXPECT_TRUE(platform.questions[0].text.starts_with("1048576 Perms"));
  EXPECT_EQ(platform.questions[0].question, Question::LongSearch);
  const auto lines = test::Lines(Read(kRecordsFileName));
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[27].size(), 7u);
  EXPECT_EQ(lines[28], "");
  EXPECT_EQ(search().perm.DualBoxCount, 20);
}

TEST_F(PermSearchTest, KeyedValueRunsThatPermAloneOnlyItsLowestBinaryDigitsCounting) {
  std::vector<std::string> grids;
  for (const char* value : {"9", "1"}) {
    test::SetBoard(program, test::kThreeBoxes);
    platform.questions.clear();
    KeyPermValue(value);
    EXPECT_TRUE(platform.questions.empty());
    const auto records = RecordLines();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(PermOf(records[0]), std::stoll(value));
    EXPECT_TRUE(records[0].ends_with("\t001"));
    EXPECT_EQ(program.Main().Label3.Caption(), value);
    EXPECT_EQ(program.Board().PermGiven, 0);
    EXPECT_EQ(program.Main().Text1.Text(), "");
    grids.push_back(test::ShownGrid(program));
  }
  EXPECT_EQ(grids[0], grids[1]);
}

TEST_F(PermSearchTest, KeyedValuesReadAsTheirLeadingNumber) {
  struct Case {
    const char* text;
    long long value;
  };
  for (const Case& c : std::vector<Case>{{"-5", 0}, {"7.9", 7}, {" 12abc", 12}}) {
    SCOPED_TRACE(c.text);
    test::SetBoard(program, test::kThreeBoxes);
    KeyPermValue(c.text);
    EXPECT_EQ(search().perm.GivenPermValue, c.value);
    EXPECT_EQ(PermOf(RecordLines().at(0)), c.value);
  }
  test::SetBoard(program, test::kThreeBoxes);
  std::filesystem::remove(PathOf(kRecordsFileName));
  KeyPermValue("99999999999");
  EXPECT_TRUE(program.ErrorForm().Visible());
  EXPECT_EQ(program.ErrorForm().Label3.Caption(), "Error number 6");
  EXPECT_EQ(program.Board().PermGiven, 0);
  EXPECT_FALSE(std::filesystem::exists(PathOf(kRecordsFileName)));

  // Enter with an empty text and any other key do nothing.
  program.Main().Text1.SetText("");
  program.Main().Text1.RaiseKeyPress(13);
  program.Main().Text1.RaiseKeyPress('5');
  EXPECT_FALSE(std::filesystem::exists(PathOf(kRecordsFileName)));
}

TEST_F(PermSearchTest, KeyedValueForALoadedPuzzleWithoutAPermListSaysToRunItFirst) {
  Write("SudokuThree.txt", test::PuzzleFileText(test::kThreeBoxes));
  ASSERT_TRUE(test::LoadFile(program, PathOf("SudokuThree.txt"), "SudokuThree.txt"));
  KeyPermValue("3");
  EXPECT_EQ(platform.beeps, 1);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            "Puzzle must be run in full first, then load the created secondary file\n\rand give a Perm value "
            "to use");
  EXPECT_EQ(platform.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(program.Main().Text1.Text(), "");
  EXPECT_FALSE(program.Main().Label6.Visible());
  EXPECT_EQ(program.Board().PermGiven, 0);
  EXPECT_FALSE(std::filesystem::exists(PathOf(kRecordsFileName)));
}

TEST_F(PermSearchTest, PermListWithTooManyLinesOrBoxesOffTheBoardIsReadSafely) {
  Write("SudokuThree.txt", test::PuzzleFileText(test::kThreeBoxes));
  std::string list;
  for (int line = 1; line <= 20; ++line) list += "99   12\r\n";
  list += "03   99\r\n03   99\r\n";  // lines 21 and 22 would overwrite the given 1 of box 3
  Write("PermSudokuThree.txt", list);
  ASSERT_TRUE(test::LoadFile(program, PathOf("SudokuThree.txt"), "SudokuThree.txt"));
  KeyPermValue("0");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(program.Board().BoxValue[3], 1);
  EXPECT_EQ(RecordLines().size(), 1u);
}

// A search that does not end leaves no records that look like those of one that did: its records are kept
// under a name of their own until the finish, and the last complete records stay.
TEST_F(PermSearchTest, ASearchThatDoesNotEndLeavesTheLastCompleteRecords) {
  test::SetBoard(program, test::kThreeBoxes);
  Solve({Answer::No});  // the summary
  const std::string complete = Read(kRecordsFileName);
  const struct {
    const char* name;
    std::function<void()> during;  // what happens at a step pause once the search is under way
    int reported;                  // the error it leads to, 0 for none
  } cases[] = {
      {"AbandonedBySetNewGame", [this] { program.Main().Command1.RaiseClick(); }, 0},
      // A report closes every file, the records' too: what the search writes next cannot make them whole.
      {"FilesClosedByAReport", [this] { program.ReportError(RunTimeError(err::FileNotFound)); }, 52},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::SetBoard(program, test::kThreeBoxes);
    program.ErrorForm().Hide();
    if (program.Board().InStepMode == 0) program.Main().StepMode.RaiseClick();
    std::function<void()> step = [&] {
      // Under way once its records are being written.
      if (test::TemporariesIn(folder.Path()).empty()) {
        program.Main().StepIt.RaiseClick();
        platform.yieldActions.push_back(step);
        return;
      }
      c.during();
      // The rest of the search, placement by placement.
      platform.fallbackAnswer = [](Question) { return Answer::No; };
      for (int i = 0; i < 1000; ++i)
        platform.yieldActions.push_back([this] { program.Main().StepIt.RaiseClick(); });
    };
    platform.yieldActions.push_back(step);
    program.Main().Solvit.RaiseClick();
    platform.yieldActions.clear();
    platform.fallbackAnswer = nullptr;
    EXPECT_EQ(Read(kRecordsFileName), complete);
    EXPECT_TRUE(test::TemporariesIn(folder.Path()).empty());
    if (c.reported != 0) {
      ASSERT_TRUE(program.LastReport());
      EXPECT_EQ(program.LastReport()->number, c.reported);
    }
  }
}

TEST_F(PermSearchTest, PermListEntriesForGivenBoxesPlaceNoDigit) {
  // Box 3 holds the given 1 and box 4 the given 8; box 1 is blank.
  Write("SudokuThree.txt", test::PuzzleFileText(test::kThreeBoxes));
  Write("PermSudokuThree.txt", "03   79\r\n04   27\r\n01   26\r\n");
  ASSERT_TRUE(test::LoadFile(program, PathOf("SudokuThree.txt"), "SudokuThree.txt"));
  KeyPermValue("0");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(program.Board().BoxValue[3], 1);
  EXPECT_EQ(program.Board().BoxValue[4], 8);
  EXPECT_EQ(program.Main().H1(3).Caption(), "1");
  // The rules' stall decides what the keyed perm then runs; the givens stay what the puzzle gives.
  const Grid& grid = program.Board().BoxValue;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    if (program.Board().BoxGiven[b] > 0) {
      EXPECT_EQ(grid[b], program.Board().BoxGiven[b]) << "box " << b;
    }
  }
}

}  // namespace
}  // namespace kvx

// method_figures_test.cpp: the method run bare gives the figures that Solve It leaves through the program,
// and a rating, which runs it with no program, prints the line the program's solve gives, the time aside:
// over every fixture puzzle and every puzzle of the benchmarks' collections, with the long search taken and
// declined, for givens that Solve It refuses, and for puzzle files that do not load.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzlefiles/puzzle_file.h"
#include "rate.h"
#include "solve_runs.h"
#include "solver/perm_run.h"
#include "support/test_support.h"

namespace kvx::tool {
namespace {

namespace fs = std::filesystem;

// The figures a rating prints, seconds aside.
struct Rated {
  bool byRules = false;
  int blanksAtStall = 0, twoChoiceBoxes = 0;
  long long permsTried = 0, solutions = 0;
  std::string grid;

  friend bool operator==(const Rated&, const Rated&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Rated& r) {
    return out << (r.byRules ? "by the rules" : "stalled") << ", " << r.blanksAtStall << " blanks, "
               << r.twoChoiceBoxes << " two-choice boxes, " << r.permsTried << " perms, " << r.solutions
               << " solutions, " << r.grid;
  }
};

Rated FromProgram(const SolveResult& r) {
  return {r.byRules, r.blanksAtStall, r.twoChoiceBoxes, r.permsTried, r.solutions, r.grid};
}

Rated FromMethod(const MethodFigures& f) {
  return {f.solvedByRules, f.blanksAtStall,     f.twoChoiceBoxes,
          f.permsTried,    f.possibleSolutions, test::EncodeBoard(f.left)};
}

// The givens of a puzzle file's text: its first nine lines.
Grid GivensOf(const std::string& text) {
  std::string rows;
  std::istringstream lines(text);
  std::string line;
  for (int r = 0; r < 9 && std::getline(lines, line); ++r) rows += line;
  return test::GridOf(rows);
}

// The line the tool prints for a result, with its time taken out.
std::string LineWithoutTime(const SolveResult& result, const SolveOptions& options) {
  SolveResult timeless = result;
  timeless.seconds = 0;
  return ResultJson(timeless, options);
}

// The rating of a puzzle is the program's solve of it, as the tool prints them and by its exit status.
void ExpectRatedAsSolved(const PuzzleInput& puzzle, const SolveOptions& options) {
  const SolveResult shown = SolveInMemory(options, puzzle);
  const SolveResult rated = RatePuzzle(puzzle, options);
  EXPECT_EQ(LineWithoutTime(rated, options), LineWithoutTime(shown, options));
  EXPECT_EQ(rated.ExitStatus(), shown.ExitStatus());
}

std::vector<std::string> FixturePuzzles() {
  std::vector<std::string> files;
  for (const char* folder : {"searches", "solver", "perf/rules", "perf/survivors"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(KVX_FIXTURES_DIR) / folder)) {
      if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct FileSet {
  const char* name;
  std::vector<std::string> files;

  friend void PrintTo(const FileSet& set, std::ostream* out) { *out << set.name; }
};

std::string Collection(const char* name) {
  return (fs::path(KVX_FIXTURES_DIR) / "perf" / "rate" / name).string();
}

class MethodFiguresTest : public testing::TestWithParam<FileSet> {};

TEST_P(MethodFiguresTest, TheMethodAloneGivesTheProgramsFigures) {
  for (const bool longSearch : {true, false}) {
    SCOPED_TRACE(longSearch ? "long searches taken" : "long searches declined");
    SolveOptions options;
    options.search = longSearch;
    std::ostringstream problems;
    PuzzleInputs puzzles(GetParam().files, problems);
    std::size_t rated = 0;
    while (const std::optional<PuzzleInput> puzzle = puzzles.Next()) {
      SCOPED_TRACE(puzzle->file + ":" + std::to_string(puzzle->line));
      const SolveResult shown = SolveInMemory(options, *puzzle);
      ASSERT_TRUE(shown.loaded) << shown.loadMessage;
      ASSERT_FALSE(shown.report) << shown.report->description;
      const std::string text = puzzle->givens ? PuzzleFileText(*puzzle->givens)
                                              : test::ReadBytes(fs::path(puzzle->folder) / puzzle->name);
      const MethodFigures bare = Rate(GivensOf(text), {longSearch});
      ASSERT_FALSE(bare.refused);
      ASSERT_EQ(FromMethod(bare), FromProgram(shown));
      const SolveResult line = RatePuzzle(*puzzle, options);
      ASSERT_EQ(LineWithoutTime(line, options), LineWithoutTime(shown, options));
      ASSERT_EQ(line.ExitStatus(), shown.ExitStatus());
      ++rated;
    }
    EXPECT_EQ(problems.str(), "");
    EXPECT_EQ(rated, puzzles.Total());
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, MethodFiguresTest,
                         testing::Values(FileSet{"FixturePuzzles", FixturePuzzles()},
                                         FileSet{"Mixed", {Collection("mixed2000.txt")}},
                                         FileSet{"Qqwing", {Collection("qqwing3000.txt")}},
                                         FileSet{"Simple", {Collection("simple300.txt")}}),
                         [](const testing::TestParamInfo<FileSet>& info) {
                           return std::string(info.param.name);
                         });

// Givens that repeat a digit, or that have no solution, are not solved: the figures are a fresh board's.
TEST(MethodFiguresRefusalTest, GivensThatCannotBeRightAreNotSolved) {
  // Boards as nine rows.
  struct Case {
    const char* name;
    const char* board;
  };
  const std::vector<Case> cases = {
      {"RepeatedInARow",
       "11....... ......... ......... ......... ......... ......... ......... ......... ........."},
      {"RepeatedInASquare",
       "1........ .1....... ......... ......... ......... ......... ......... ......... ........."},
      {"NoSolution",
       "12345678. ........9 ......... ......... ......... ......... ......... ......... ........."},
      {"FullWithARepeat",
       "534678912 672195348 198342567 859761423 426853791 713924856 961537284 287419635 "
       "345286177"},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Grid givens = test::GridOf(c.board);
    std::string digits;
    for (int r = 1; r <= 9; ++r) digits += givens.RowText(r, '0');
    const PuzzleInput puzzle{
        "refused.txt", 0,           folder.Path().string(), "Sudoku" + std::string(c.name) + ".txt",
        digits,        std::nullopt};
    const SolveResult shown = SolveInMemory({}, puzzle);
    ASSERT_TRUE(shown.loaded) << shown.loadMessage;
    const MethodFigures bare = Rate(givens);
    EXPECT_TRUE(bare.refused);
    EXPECT_EQ(FromMethod(bare), FromProgram(shown));
    EXPECT_EQ(test::EncodeBoard(bare.left), test::EncodeBoard(givens));
    ExpectRatedAsSolved(puzzle, {});
  }
}

// A puzzle file of the program's own that does not load, or is no file, is rated with the words the
// program's load gives; one that loads with its answers wrong, or a line of its own after them, is rated.
TEST(MethodFiguresRefusalTest, PuzzleFilesAreReadAsTheLoaderReadsThem) {
  const std::string rows = test::CrLfLines({"530070000", "600195000", "098000060", "800060003", "400803001",
                                            "700020006", "060000280", "000419005", "000080079"});
  const std::string answers =
      test::CrLfLines({"534678912", "672195348", "198342567", "859761423", "426853791", "713924856",
                       "961537284", "287419635", "345286179"});
  const struct {
    const char* name;
    std::string bytes;  // nothing for no file at all
  } cases[] = {
      {"Empty", ""},
      {"FiveLines", rows.substr(0, 5 * 11)},
      {"AnswersCutShort", rows + answers.substr(0, 2 * 11)},
      {"TooManyGivens", "1" + rows},
      {"TooManyAnswers", rows + "1" + answers},
      {"ALineTooLong", rows.substr(0, 22) + std::string(kLongestPuzzleLine + 1, '0') + "\r\n" + rows},
      {"WrongAnswers", rows + std::string(answers).replace(0, 2, "99")},
      {"AnswersThenANote", rows + answers + "\r\nSolved answers to it\r\n"},
      {"AnswersEndedEarly", rows + answers.substr(0, 3 * 11) + "\r\nnot an answer\r\n"},
      {"LineFeedsAlone",
       [&rows] {
         std::string lf = rows;
         std::erase(lf, '\r');
         return lf;
       }()},
      {"NoSuchFile", ""},
  };
  test::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("Sudoku") + c.name + ".txt";
    if (std::string_view(c.name) != "NoSuchFile") test::WriteBytes(folder.Path() / name, c.bytes);
    const PuzzleInput puzzle{name, 0, folder.Text(), name, std::nullopt, std::nullopt};
    for (const bool search : {true, false}) {
      SolveOptions options;
      options.search = search;
      ExpectRatedAsSolved(puzzle, options);
    }
  }
}

}  // namespace
}  // namespace kvx::tool

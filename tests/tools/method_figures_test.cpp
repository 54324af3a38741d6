// method_figures_test.cpp: the method run bare gives the figures that Solve It leaves through the program,
// as the tool reads them from it: over every fixture puzzle and every puzzle of the benchmarks' collections,
// with the long search taken and declined, and for givens that Solve It refuses.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
    MemorySolver program(options);
    std::ostringstream problems;
    PuzzleInputs puzzles(GetParam().files, problems);
    std::size_t rated = 0;
    while (const std::optional<PuzzleInput> puzzle = puzzles.Next()) {
      SCOPED_TRACE(puzzle->file + ":" + std::to_string(puzzle->line));
      const SolveResult shown = program.Solve(*puzzle);
      ASSERT_TRUE(shown.loaded) << shown.loadMessage;
      ASSERT_FALSE(shown.report) << shown.report->description;
      const std::string text =
          puzzle->text ? *puzzle->text : test::ReadBytes(fs::path(puzzle->folder) / puzzle->name);
      const MethodFigures bare = Rate(GivensOf(text), {longSearch});
      ASSERT_FALSE(bare.refused);
      ASSERT_EQ(FromMethod(bare), FromProgram(shown));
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
  MemorySolver program({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Grid givens = test::GridOf(c.board);
    std::string text;
    for (int r = 1; r <= 9; ++r) text += givens.RowText(r, '0') + "\r\n";
    const PuzzleInput puzzle{
        "refused.txt", 0,           folder.Path().string(), "Sudoku" + std::string(c.name) + ".txt",
        text,          std::nullopt};
    const SolveResult shown = program.Solve(puzzle);
    ASSERT_TRUE(shown.loaded) << shown.loadMessage;
    const MethodFigures bare = Rate(givens);
    EXPECT_TRUE(bare.refused);
    EXPECT_EQ(FromMethod(bare), FromProgram(shown));
    EXPECT_EQ(test::EncodeBoard(bare.left), test::EncodeBoard(givens));
  }
}

}  // namespace
}  // namespace kvx::tool

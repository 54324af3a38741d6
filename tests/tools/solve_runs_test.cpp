// solve_runs_test.cpp: the tool's runs in process: a rate's figures are a single run's, nothing is written
// while rating, an import names its puzzles in order and never overwrites, and a file in every layout rates
// and imports as the same puzzles.
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "puzzlefiles/answers_files.h"
#include "puzzlefiles/collection_files.h"
#include "puzzlefiles/layout_cases.h"
#include "puzzlefiles/puzzle_file.h"
#include "rate.h"
#include "solve_runs.h"
#include "support/test_support.h"

namespace kvx::tool {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Everything a run reports but its time.
auto Figures(const SolveResult& r) {
  return std::tuple(r.file, r.line, r.loaded, r.loadMessage, r.byRules, r.filled, r.blanksAtStall,
                    r.twoChoiceBoxes, r.permsTried, r.solutions, r.grid, r.report.has_value(), r.explanations,
                    r.puzzle, r.exactSolutions, r.repeated.has_value());
}

// Runs with the process in a folder, as the tool runs in the folder it is started in.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(before_); }

 private:
  fs::path before_;
};

// Every file of a folder with its bytes.
std::vector<std::pair<std::string, std::string>> Contents(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<SolveResult> Rate(const std::vector<PuzzleInput>& puzzles, unsigned jobs,
                              const SolveOptions& options = {}) {
  std::vector<SolveResult> results;
  std::size_t next = 0;
  RateAll(
      [&]() -> std::optional<PuzzleInput> {
        if (next == puzzles.size()) return std::nullopt;
        return puzzles[next++];
      },
      puzzles.size(), options, jobs, [&](const SolveResult& r) { results.push_back(r); }, nullptr);
  return results;
}

// Every puzzle of the files, as --rate reads them; false when a line was reported.
bool PuzzlesOf(const std::vector<std::string>& files, std::vector<PuzzleInput>& puzzles,
               std::ostream& problems) {
  PuzzleInputs inputs(files, problems);
  while (std::optional<PuzzleInput> puzzle = inputs.Next()) puzzles.push_back(std::move(*puzzle));
  EXPECT_EQ(puzzles.size(), inputs.Total());
  EXPECT_FALSE(inputs.Failed());
  return !inputs.Skipped();
}

// The puzzles of the table: solved by the rules, a search with solutions, a search with none, a file that
// does not load and one that is not there.
const std::vector<std::pair<std::string, std::string>> kTable = {
    {"SudokuRules39.txt", "solver/SudokuRules39.txt"},
    {"SudokuStall20.txt", "solver/SudokuStall20.txt"},
    {"SudokuSearch01.txt", "searches/SudokuSearch01.txt"},
    {"SudokuShort.txt", ""},
    {"SudokuMissing.txt", "-"},
};

std::vector<std::string> FillTable(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& [name, fixture] : kTable) {
    names.push_back(name);
    if (fixture == "-") continue;
    if (fixture.empty())
      WriteBytes(folder.Path() / name, "123456789\r\n987654321\r\n");
    else
      fs::copy_file(fs::path(KVX_FIXTURES_DIR) / fixture, folder.Path() / name);
  }
  return names;
}

TEST(SolveRunsTest, RatingGivesEachPuzzleTheFiguresOfItsOwnRunAndWritesNothing) {
  TempFolder folder;
  const std::vector<std::string> names = FillTable(folder);
  InFolder here(folder.Path());
  std::vector<SolveResult> alone;
  for (const std::string& name : names) alone.push_back(SolveOnDisk({}, name, nullptr));
  ASSERT_TRUE(alone[0].byRules);
  ASSERT_EQ(alone[1].solutions, 7);
  ASSERT_EQ(alone[2].solutions, 0);
  ASSERT_GT(alone[2].permsTried, 0);
  ASSERT_FALSE(alone[3].loaded);
  ASSERT_NE(alone[3].loadMessage.find("a puzzle needs nine lines"), std::string::npos);
  ASSERT_FALSE(alone[4].loaded);

  // The single runs' result files are there; rating changes none of them and adds none.
  const auto before = Contents(folder.Path());
  std::vector<PuzzleInput> puzzles;
  std::ostringstream problems;
  ASSERT_TRUE(PuzzlesOf(names, puzzles, problems)) << problems.str();
  for (const unsigned jobs : {1u, 3u}) {
    SCOPED_TRACE(jobs);
    const std::vector<SolveResult> results = Rate(puzzles, jobs);
    ASSERT_EQ(results.size(), alone.size());
    for (std::size_t k = 0; k < alone.size(); ++k) EXPECT_EQ(Figures(results[k]), Figures(alone[k])) << k;
  }
  EXPECT_EQ(Contents(folder.Path()), before);
}

// Each result names its puzzle as read and its solutions by the exact count; givens that repeat a digit are
// not solved, and said to be so with the unit and the digit, and nothing is written for them.
TEST(SolveRunsTest, EachResultCarriesItsPuzzleAndSolutionsAndRepeatedGivensAreNotSolved) {
  std::string row = test::kRules, column = test::kRules, square = test::kRules;
  row[13] = '6';     // box 14, beside the 6 of box 10 in row 2
  column[36] = '9';  // box 37, under the 9 of box 1 in column 1
  square[19] = '8';  // box 20, in square 1 with the 8 of box 12
  const struct {
    const char* name;
    std::string givens;
    int solutions;
    std::string repeated;
  } cases[] = {
      {"SolvedByTheRules", test::kRules, 1, ""},
      {"SevenSolutions", test::kStall, 2, ""},
      {"ManySolutionsTheSearchMisses", test::kNone, 2, ""},
      {"EightyOneOnes", std::string(81, '1'), 0, "Digit 1 is given 9 times in row 1"},
      {"TwiceInARow", row, 0, "Digit 6 is given twice in row 2"},
      {"TwiceInAColumn", column, 0, "Digit 9 is given twice in column 1"},
      {"TwiceInASquare", square, 0, "Digit 8 is given twice in square 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteBytes(folder.Path() / "SudokuCase.txt", test::Rows(c.givens, test::Together, "\r\n"));
    InFolder here(folder.Path());
    const SolveResult result = SolveOnDisk({}, "SudokuCase.txt", nullptr);
    ASSERT_TRUE(result.loaded) << result.loadMessage;
    EXPECT_EQ(result.puzzle, test::Blanked(c.givens, '.'));
    EXPECT_EQ(result.exactSolutions, c.solutions);
    const std::string json = ResultJson(result, {});
    EXPECT_NE(json.find("\"puzzle\": \"" + test::Blanked(c.givens, '.') +
                        "\", \"solutions\": " + std::to_string(c.solutions) + ","),
              std::string::npos)
        << json;
    if (c.repeated.empty()) {
      EXPECT_FALSE(result.repeated);
      continue;
    }
    EXPECT_EQ(result.repeated, c.repeated);
    EXPECT_FALSE(result.byRules);
    EXPECT_FALSE(result.filled);
    EXPECT_NE(json.find("\"solved_by_rules\": false, \"error\": {\"description\": \"" + c.repeated + "\"}}"),
              std::string::npos)
        << json;
    EXPECT_FALSE(fs::exists(folder.Path() / AnswersFileName("SudokuCase.txt")))
        << "an answers file was written";
  }
}

// A result's line is JSON whatever its file is named: a backslash, a quote or a control character escaped,
// bytes that are not UTF-8 replaced; as --json prints a file's and --rate a collection's, loaded or not.
TEST(SolveRunsTest, EveryResultLineIsValidJsonWhateverTheName) {
  const struct {
    const char* name;
    std::string file, read;  // the name, and as it reads back from the JSON
  } cases[] = {
      {"Plain", "SudokuPlain.txt", "SudokuPlain.txt"},
      {"Backslash", "Sudoku\\a.txt", "Sudoku\\a.txt"},
      {"BackslashLast", "folder\\", "folder\\"},
      {"Quote", "Sudoku\"q\".txt", "Sudoku\"q\".txt"},
      {"ControlCharacter", "Sudoku\t\x01.txt", "Sudoku\t\x01.txt"},
      {"NotUtf8", "Sudoku\xE9.txt", "Sudoku\xEF\xBF\xBD.txt"},
  };
  for (const auto& c : cases) {
    for (const bool loaded : {true, false}) {
      for (const std::int64_t line : {std::int64_t{0}, std::int64_t{3}}) {
        SCOPED_TRACE(std::string(c.name) + (loaded ? ", loaded" : ", not loaded") + (line ? ", rated" : ""));
        SolveResult result;
        result.file = c.file;
        result.line = line;
        result.loaded = loaded;
        result.loadMessage = "there is no such file";
        result.puzzle = result.grid = std::string(81, '.');
        const std::string text = ResultJson(result, {});
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << text;
        EXPECT_EQ(json["file"], c.read) << text;
        EXPECT_EQ(json.contains("line"), line != 0) << text;
      }
    }
  }
}

// The text of a search's result says "solution" for one and "solutions" for more.
TEST(SolveRunsTest, TheTextSaysOnePossibleSolutionInTheSingular) {
  for (const auto& [solutions, said] :
       {std::pair{1LL, "1 possible solution ("}, {7LL, "7 possible solutions ("}}) {
    SolveResult result;
    result.file = "SudokuCase.txt";
    result.loaded = true;
    result.solutions = solutions;
    result.grid = std::string(81, '.');
    std::ostringstream text;
    PrintResult(text, result, {});
    EXPECT_NE(text.str().find(said), std::string::npos) << text.str();
  }
}

// A collection with comments, an empty line and lines that are no puzzle, and the same puzzles as .sdk and
// .ss grids.
TEST(SolveRunsTest, ACollectionsPuzzlesRateAsTheirImportedFilesSolve) {
  TempFolder work;
  std::vector<std::string> givens;
  for (const char* fixture :
       {"solver/SudokuRules39.txt", "solver/SudokuStall20.txt", "searches/SudokuSearch01.txt"}) {
    // The first nine lines, without their line ends.
    std::string text = ReadBytes(fs::path(KVX_FIXTURES_DIR) / fixture).substr(0, 99);
    std::erase(text, '\r');
    std::erase(text, '\n');
    givens.push_back(text);
  }
  std::string dotted = givens[1];
  std::replace(dotted.begin(), dotted.end(), '0', '.');
  WriteBytes(work.Path() / "top.txt", "# three puzzles\n" + givens[0] + "\n\n" + dotted + " the stall\n" +
                                          givens[2].substr(0, 80) + "\n" + givens[2] + "\n");
  std::string sdk = "#A by hand\r\n", ss;
  for (std::size_t r = 0; r < 9; ++r) {
    const std::string row = dotted.substr(9 * r, 9);
    sdk += row + "\r\n";
    ss += row.substr(0, 3) + "|" + row.substr(3, 3) + "|" + row.substr(6, 3) + "\n";
    if (r == 2 || r == 5) ss += "---+---+---\n";
  }
  WriteBytes(work.Path() / "one.sdk", sdk);
  WriteBytes(work.Path() / "two.ss", ss);
  const fs::path into = work.Path() / "puzzles";
  fs::create_directory(into);

  InFolder here(work.Path());
  const std::vector<std::string> inputs = {"top.txt", "one.sdk", "two.ss"};
  std::ostringstream out, problems;
  EXPECT_EQ(Import("puzzles", inputs, out, problems), ImportStatus::SomeSkipped);
  EXPECT_EQ(problems.str(), "top.txt:5: not a puzzle: it has 80 characters, not 81\n");
  const std::vector<std::string> written = {"Sudokuone-1.txt", "Sudokutop-1.txt", "Sudokutop-2.txt",
                                            "Sudokutop-3.txt", "Sudokutwo-1.txt"};
  const auto imported = Contents(into);
  ASSERT_EQ(imported.size(), written.size());
  for (std::size_t k = 0; k < written.size(); ++k) EXPECT_EQ(imported[k].first, written[k]);
  EXPECT_EQ(ReadBytes(into / "Sudokutop-2.txt"),
            ReadBytes(fs::path(KVX_FIXTURES_DIR) / "solver/SudokuStall20.txt").substr(0, 99));

  // A second import leaves every file as it is, also one a person has changed since.
  WriteBytes(into / "Sudokutop-1.txt", "changed\r\n");
  std::ostringstream again, skipped;
  EXPECT_EQ(Import("puzzles", {"top.txt"}, again, skipped), ImportStatus::SomeSkipped);
  EXPECT_NE(skipped.str().find("top.txt:2: " + (fs::path("puzzles") / "Sudokutop-1.txt").string() +
                               " is there already"),
            std::string::npos)
      << skipped.str();
  EXPECT_EQ(ReadBytes(into / "Sudokutop-1.txt"), "changed\r\n");
  fs::remove(into / "Sudokutop-1.txt");
  EXPECT_EQ(Import("puzzles", {"top.txt"}, again, skipped), ImportStatus::SomeSkipped);
  EXPECT_EQ(ReadBytes(into / "Sudokutop-1.txt"),
            ReadBytes(fs::path(KVX_FIXTURES_DIR) / "solver/SudokuRules39.txt").substr(0, 99));

  std::vector<PuzzleInput> puzzles;
  std::ostringstream rateProblems;
  EXPECT_FALSE(PuzzlesOf(inputs, puzzles, rateProblems));
  EXPECT_EQ(rateProblems.str(), problems.str());
  const std::vector<SolveResult> rated = Rate(puzzles, 2);
  ASSERT_EQ(rated.size(), 5u);
  const std::vector<std::pair<int, std::string>> from = {{2, "Sudokutop-1.txt"},
                                                         {4, "Sudokutop-2.txt"},
                                                         {6, "Sudokutop-3.txt"},
                                                         {2, "Sudokuone-1.txt"},
                                                         {1, "Sudokutwo-1.txt"}};
  InFolder imports(into);
  for (std::size_t k = 0; k < rated.size(); ++k) {
    SCOPED_TRACE(from[k].second);
    EXPECT_EQ(rated[k].line, from[k].first);
    SolveResult alone = SolveOnDisk({}, from[k].second, nullptr);
    alone.file = rated[k].file;
    alone.line = rated[k].line;
    EXPECT_EQ(Figures(rated[k]), Figures(alone));
  }
  EXPECT_EQ(rated[1].solutions, 7);
}

#ifndef _WIN32
// The window's program solves its puzzles in a folder while the tool solves others there, again and again:
// each of the program's puzzles gets the files it gets alone, and neither reports an error.
TEST(SolveRunsTest, AProgramAndAToolRunSolvingInOneFolderCrossNoFiles) {
  const fs::path searches = fs::path(KVX_FIXTURES_DIR) / "searches";
  std::vector<std::string> mine, theirs;
  for (int k = 1; k <= 10; ++k) {
    mine.push_back("SudokuSearch" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".txt");
    theirs.push_back("SudokuSearch" + std::to_string(20 + k) + ".txt");
  }
  // What each of mine leaves alone, dates aside.
  const auto filesOf = [](const fs::path& folder, const std::string& puzzle) {
    const std::string stem = puzzle.substr(0, puzzle.size() - 4);
    std::vector<std::string> files;
    for (const std::string& name : {"Perm" + puzzle, "Perm" + stem + "[2].txt", stem + "[2].txt"})
      files.push_back(fs::exists(folder / name) ? ReadBytes(folder / name) : "(none)");
    return files;
  };
  TempFolder alone, shared;
  for (const std::string& name : mine) {
    fs::copy_file(searches / name, alone.Path() / name);
    fs::copy_file(searches / name, shared.Path() / name);
  }
  for (const std::string& name : theirs) fs::copy_file(searches / name, shared.Path() / name);
  std::vector<std::vector<std::string>> wanted;
  {
    InFolder here(alone.Path());
    for (const std::string& name : mine) {
      ASSERT_FALSE(SolveOnDisk({}, name, nullptr).report);
      wanted.push_back(filesOf(alone.Path(), name));
    }
  }

  // The tool, twenty times over, in the shared folder; the loop's status is the highest run's.
  std::vector<std::string> arguments = {
      "sh", "-c",
      "s=0; for i in $(seq 20); do \"$0\" \"$@\" >/dev/null 2>&1; r=$?; [ $r -gt $s ] && s=$r; done; exit $s",
      KVX_SOLVE_TOOL};
  arguments.insert(arguments.end(), theirs.begin(), theirs.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, shared.Path().c_str());
  pid_t tool = 0;
  ASSERT_EQ(posix_spawn(&tool, "/bin/sh", &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  InFolder here(shared.Path());
  for (int round = 0; round < 10; ++round) {
    for (std::size_t k = 0; k < mine.size(); ++k) {
      SCOPED_TRACE(mine[k] + " in round " + std::to_string(round));
      const SolveResult result = SolveOnDisk({}, mine[k], nullptr);
      EXPECT_FALSE(result.report) << result.report->description << " " << result.report->context;
      EXPECT_EQ(filesOf(shared.Path(), mine[k]), wanted[k]);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(tool, &status, 0), tool);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= kNotFilled) << status;
  EXPECT_TRUE(test::TemporariesIn(shared.Path()).empty());
}
#endif

// Each file of the layout table, rated and imported: the puzzles it must yield, in order, each with the
// figures of its puzzle solved alone; the same lines reported both ways; a file that holds no puzzle, or a
// puzzle file that does not load, refused both ways.
TEST(SolveRunsTest, EveryLayoutRatesAndImportsAsThePuzzlesItHolds) {
  for (const test::LayoutCase& layout : test::LayoutCases()) {
    SCOPED_TRACE(layout.name);
    TempFolder work;
    WriteBytes(work.Path() / layout.file, layout.text);
    fs::create_directory(work.Path() / "alone");
    fs::create_directory(work.Path() / "into");
    InFolder here(work.Path());
    std::vector<SolveResult> wanted;
    for (std::size_t k = 0; k < layout.puzzles.size(); ++k) {
      const std::string name = "alone/SudokuWanted-" + std::to_string(k + 1) + ".txt";
      std::string text;
      for (const std::string& line : PuzzleFileLines(layout.puzzles[k].second)) text += line + "\r\n";
      WriteBytes(work.Path() / name, text);
      wanted.push_back(SolveOnDisk({}, name, nullptr));
    }
    const bool refused = layout.puzzles.empty();

    std::vector<PuzzleInput> puzzles;
    std::ostringstream rateProblems;
    EXPECT_EQ(PuzzlesOf({layout.file}, puzzles, rateProblems),
              layout.holds != FileHolds::Puzzles || layout.problems.empty())
        << rateProblems.str();
    const std::vector<SolveResult> rated = Rate(puzzles, 2);
    ASSERT_EQ(rated.size(), refused ? 1 : wanted.size());
    if (refused) {
      EXPECT_FALSE(rated[0].loaded);
      EXPECT_FALSE(rated[0].loadMessage.empty());
      EXPECT_EQ(rated[0].ExitStatus(), kUsageOrLoad);
    }

    std::ostringstream out, importProblems;
    const ImportStatus status = Import("into", {layout.file}, out, importProblems);
    EXPECT_EQ(status, refused                   ? ImportStatus::Unusable
                      : layout.problems.empty() ? ImportStatus::AllWritten
                                                : ImportStatus::SomeSkipped)
        << importProblems.str();
    if (!refused) {
      EXPECT_EQ(importProblems.str(), rateProblems.str());
    }
    // Imported again, every puzzle is there already. A report names a line only where the file has one: a
    // puzzle file of the program's own, or a file refused as a whole, is named alone, never as "FILE:0".
    std::ostringstream again, againProblems;
    EXPECT_EQ(Import("into", {layout.file}, again, againProblems),
              refused ? ImportStatus::Unusable : ImportStatus::SomeSkipped);
    for (const std::string& said : {rateProblems.str(), importProblems.str(), againProblems.str()})
      EXPECT_EQ(said.find(layout.file + ":0"), std::string::npos) << said;
    std::vector<std::string> imported;
    for (const auto& entry : fs::directory_iterator(work.Path() / "into"))
      imported.push_back("into/" + entry.path().filename().string());
    std::sort(imported.begin(), imported.end());
    ASSERT_EQ(imported.size(), wanted.size());

    for (std::size_t k = 0; k < wanted.size(); ++k) {
      SCOPED_TRACE(k + 1);
      EXPECT_EQ(rated[k].line, layout.puzzles[k].first);
      SolveResult alone = wanted[k], fromImport = SolveOnDisk({}, imported[k], nullptr);
      alone.file = fromImport.file = rated[k].file;
      alone.line = fromImport.line = rated[k].line;
      EXPECT_EQ(Figures(rated[k]), Figures(alone));
      EXPECT_EQ(Figures(fromImport), Figures(alone));
    }
  }
}

}  // namespace
}  // namespace kvx::tool

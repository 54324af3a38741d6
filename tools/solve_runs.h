// solve_runs.h: one puzzle solved by the program headless, as kvx-sudoku-solve runs it: opened from the disk
// as a person opens it, or chosen by name with the solve's files kept in memory; the figures it leaves, and
// their JSON and text forms; and the puzzles of the files given to --rate, one at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "messages/error_window.h"
#include "puzzlefiles/collection_files.h"
#include "storage/files.h"

namespace kvx::tool {

// Exit statuses; several puzzles give the highest of theirs.
enum Status { kFilled = 0, kNotFilled = 1, kUsageOrLoad = 2, kErrorReported = 3 };

struct SolveOptions {
  // The answers to the program's questions: go on with a long search, take the grid copy, save the summary.
  bool search = true, copy = true, summary = true;
  // Keyed into the Perm value box in place of clicking Solve It.
  std::optional<std::string> perm;
  // Step mode on before the solve, Step clicked at every pause, each pause's explanation kept.
  bool explain = false;
};

// A puzzle to solve: a file of the program's own, or one read from a collection or grid, named as an import
// would name its puzzle file; or a file that holds none, with why.
struct PuzzleInput {
  std::string file;       // as given on the command line
  std::int64_t line = 0;  // where the puzzle starts in a collection or grid; 0 for a puzzle file
  std::string folder, name;
  std::optional<std::string> givens;   // a collection's puzzle: 81 box characters, "0" for a blank
  std::optional<std::string> refusal;  // why the file holds no puzzle; `line` names the line that made it so
};

struct SolveResult {
  std::string file;
  std::int64_t line = 0;
  bool loaded = false;
  std::string loadMessage;  // what the program said when the file did not load
  // The loaded puzzle: 81 characters, "." for a blank; its solutions by the exact count (2 for two or more);
  // and, when its givens repeat a digit, which and where ("Digit 1 is given twice in row 1").
  std::string puzzle;
  int exactSolutions = 0;
  std::optional<std::string> repeated;
  bool byRules = false, filled = false;
  int blanksAtStall = 0, twoChoiceBoxes = 0;
  long long permsTried = 0, solutions = 0;
  std::string grid;     // 81 characters, "." for a blank
  std::string outcome;  // why a grid with blanks and no possible solution was not solved, "" otherwise
  double seconds = 0;
  std::optional<ErrorReport> report;  // the last error the solve reported
  bool reportedBefore = false;        // opening the file reported one (a history not written)
  std::vector<std::string> explanations;

  Status ExitStatus() const;
};

// Opens the file as a person does (DIR, its folder in the folder list, a click and a double-click on it)
// and solves it, writing the result files in the current folder. Messages are written to `messages` as they
// are shown, when it is given.
SolveResult SolveOnDisk(const SolveOptions& options, const std::string& file, std::ostream* messages);

// One puzzle solved by a program of its own, chosen by its folder and name, with every file the solve writes
// kept in memory: nothing on the disk changes, and the figures are those of SolveOnDisk for it. The program's
// path that a rating, which runs the method alone, is held equal to.
SolveResult SolveInMemory(const SolveOptions& options, const PuzzleInput& puzzle);

// A puzzle's result before it is loaded: its file and line, and, for a file that holds no puzzle or a puzzle
// file that cannot be tried ("there is no such file"), the message that says why; "" when it can be tried.
SolveResult ResultBeforeLoad(const PuzzleInput& puzzle);

// The puzzles of the files, one at a time and in order, each file read by what it holds: a collection's and a
// grid's puzzles, a puzzle file of the program's own (for its loader, also when it cannot be read), or a file
// that holds none. Lines that are no puzzle are written to `problems`, with their file and line, as they are
// found.
class PuzzleInputs {
 public:
  // Reads every file through first, for what it holds and its count (saying nothing of its problems).
  PuzzleInputs(const std::vector<std::string>& files, std::ostream& problems);
  std::size_t Total() const { return total_; }
  // The next puzzle; nothing once every file has been read.
  std::optional<PuzzleInput> Next();
  // A line was skipped as no puzzle.
  bool Skipped() const { return skipped_; }
  // A file could not be read to its end.
  bool Failed() const { return failed_; }

 private:
  struct Input {
    std::string file, folder, name;
    std::string stem;  // the name without its extension, which the puzzles' names begin with
    std::unique_ptr<PuzzleSource> source;
  };
  TextFiles files_;
  std::vector<Input> inputs_;
  std::ostream& problems_;
  std::size_t total_ = 0, next_ = 0;
  std::size_t taken_ = 0;  // the puzzles of the file being read so far
  bool skipped_ = false, failed_ = false;
};

// One JSON object on one line, without its line end.
std::string ResultJson(const SolveResult& result, const SolveOptions& options);
// A loaded puzzle's result as a person reads it: the explanations, a line of figures and the grid.
void PrintResult(std::ostream& out, const SolveResult& result, const SolveOptions& options);

}  // namespace kvx::tool

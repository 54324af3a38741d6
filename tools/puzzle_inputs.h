// puzzle_inputs.h: the files kvx-sudoku-solve is given, read as puzzles: collections of one puzzle a line,
// single .sdk and .ss grids, and puzzle files of the program's own; and the import of the first two as the
// third. Files are read a line at a time, so no input, however large, is held whole.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "puzzlefiles/collections.h"
#include "solve_runs.h"

namespace kvx::tool {

// The name an import gives a collection's puzzle: "Sudoku", the collection's name, "-" and the puzzle's
// number, padded with zeros to as many digits as the collection has puzzles, and ".txt".
std::string ImportedName(const std::string& collection, std::size_t number, std::size_t count);

// A file read as puzzles of other layouts, a puzzle at a time: a grid when its name ends in .sdk or .ss,
// otherwise a collection.
class OtherLayout {
 public:
  explicit OtherLayout(const std::string& file);
  // Why the file cannot be read, or could not be read to its end; "" while it can.
  const std::string& Failure() const { return failure_; }
  bool Grid() const { return grid_; }
  // The next puzzle; false at the end of the file or where it could not be read further. Each line that is
  // no puzzle is handed to `problem` as it is found.
  bool Next(CollectedPuzzle& puzzle, const std::function<void(const CollectionProblem&)>& problem);
  // The puzzles of the whole file, counted without a word about its problems; the file is read again from
  // its start by the next Next.
  std::size_t Count();

 private:
  void Open();

  std::string file_;
  TextFiles files_;
  std::optional<LineReader> lines_;
  bool grid_ = false, gridDone_ = false;
  std::string failure_;
};

// The puzzles of the files, one at a time and in order: a grid's, a collection's (a file with a line that is
// a puzzle), or else the file itself as a puzzle file of the program's own, also when it cannot be read.
// Lines of a collection or grid that are no puzzle are written to `problems`, with their file and line, as
// they are found.
class PuzzleInputs {
 public:
  // Counts the puzzles of every file (a first reading, which says nothing of their problems).
  PuzzleInputs(const std::vector<std::string>& files, std::ostream& problems);
  std::size_t Total() const { return total_; }
  // The next puzzle; nothing once every file has been read.
  std::optional<PuzzleInput> Next();
  // No line was reported.
  bool Clean() const { return clean_; }

 private:
  struct Input {
    std::string file, folder, name;
    std::size_t count = 0;
    bool ownFile = false;  // a puzzle file of the program's own
  };
  std::vector<Input> inputs_;
  std::ostream& problems_;
  std::size_t total_ = 0;
  std::size_t next_ = 0;
  // The collection or grid being read, and its puzzles read so far.
  std::unique_ptr<OtherLayout> reading_;
  std::size_t taken_ = 0;
  bool clean_ = true;
};

// Writes each puzzle of the collections and grids as a puzzle file into the folder, never over a file that
// is there; reports what was written on `out`, what was skipped on `problems`. The exit status: 0 every
// puzzle written, 1 a line or a puzzle skipped, 2 a folder or a file that cannot be used.
Status Import(const std::string& folder, const std::vector<std::string>& files, std::ostream& out,
              std::ostream& problems);

}  // namespace kvx::tool

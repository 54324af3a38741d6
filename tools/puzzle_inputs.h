// puzzle_inputs.h: the files kvx-sudoku-solve is given, read as puzzles: collections of one puzzle a line,
// single .sdk and .ss grids, and puzzle files of the program's own; and the import of the first two as the
// third.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "puzzlefiles/collections.h"
#include "solve_runs.h"

namespace kvx::tool {

// The name an import gives a collection's puzzle: "Sudoku", the collection's name, "-" and the puzzle's
// number, padded with zeros to as many digits as the collection has puzzles, and ".txt".
std::string ImportedName(const std::string& collection, std::size_t number, std::size_t count);

// A file read as puzzles of other layouts: a grid when its name ends in .sdk or .ss, otherwise a collection.
// `failure` says why a file could not be read at all.
struct ReadPuzzles {
  Collection read;
  bool grid = false;
  std::string failure;
};
ReadPuzzles ReadOtherLayout(const std::string& file);

// The puzzles of the files, in order: a grid's, a collection's (a file with a line that is a puzzle), or
// else the file itself as a puzzle file of the program's own, also when it cannot be read. Lines of a
// collection or grid that are no puzzle are written to `problems` with their file and line; false if there
// were any.
bool PuzzlesOf(const std::vector<std::string>& files, std::vector<PuzzleInput>& puzzles,
               std::ostream& problems);

// Writes each puzzle of the collections and grids as a puzzle file into the folder, never over a file that
// is there; reports what was written on `out`, what was skipped on `problems`. The exit status: 0 every
// puzzle written, 1 a line or a puzzle skipped, 2 a folder or a file that cannot be used.
Status Import(const std::string& folder, const std::vector<std::string>& files, std::ostream& out,
              std::ostream& problems);

}  // namespace kvx::tool

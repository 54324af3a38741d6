// collections.h: the puzzle formats the world keeps puzzles in, read into the program's own: collections of
// one puzzle a line, and single grids in the .sdk and .ss layouts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

// A puzzle as 81 characters, "1" to "9" for a given and "0" for a blank box.
struct CollectedPuzzle {
  std::int64_t line = 0;  // where it starts in its file, from 1
  std::string givens;
};

// A line that is not a puzzle, with why.
struct CollectionProblem {
  std::int64_t line = 0;
  std::string reason;
};

struct Collection {
  std::vector<CollectedPuzzle> puzzles;
  std::vector<CollectionProblem> problems;
};

// One puzzle a line: 81 characters, each a digit, "." or "0" ("0" and "." are blanks), then optionally a
// space or a tab and a comment. Empty lines and lines that begin with "#" are skipped; any other line is a
// problem.
Collection ReadCollection(std::string_view text);
// One line of a collection, numbered from 1, read into it: a puzzle, a problem, or nothing at all.
void ReadCollectionLine(std::string_view line, std::int64_t number, Collection& into);

// A single grid of nine rows. The .sdk layout: nine lines of nine characters, "." for a blank, lines that
// begin with "#" skipped. The .ss layout: the same rows with "|" between the squares and rows of "-" (and
// "+") between the bands. Either way a blank may also be "0", "_" or "X"; the grid is one puzzle or a
// problem.
Collection ReadGrid(std::string_view text);

// ReadGrid a line at a time, holding no more than one grid's boxes however many lines it is given.
class GridReader {
 public:
  void Take(std::string_view line, std::int64_t number);
  // The grid's puzzle, or the problem that the lines make.
  Collection Finish();

 private:
  Collection read_;
  std::string givens_;
  std::int64_t first_ = 0, rows_ = 0;
};

// The puzzle as the program's puzzle file: nine lines of nine, "0" for a blank.
std::vector<std::string> PuzzleFileLines(const std::string& givens);

}  // namespace kvx

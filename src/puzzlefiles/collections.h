// collections.h: the puzzles of the layouts the world keeps them in, read into the program's own: collections
// of one puzzle a line, and grids of nine rows, one or many to a file, in the common ways of writing a row.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "storage/line_reader.h"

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

using ProblemSink = std::function<void(const CollectionProblem&)>;

// The puzzles of a text's lines, whatever mix of these layouts it holds:
// - a puzzle a line: 81 boxes, then nothing or other fields after a space, a tab, ":", ";", "," or "|"; or
//   the 81 as any one of such fields (after an id or a hash), the first with a blank when two are there;
//   or 81 fields of one box each, blanks empty, between "," or ";" (a row of a spreadsheet);
// - grids of nine rows, each row nine boxes written together or apart (spaces, commas or "|" between
//   them, "|" around each cell), nine fields between "," or ";" with empty ones blank, or the boxes of
//   ASCII art ("| 5 3   |   7   |       |") with spaces blank; rule rows of "-", "+", "=" and spaces
//   between the bands, empty lines anywhere; one grid after another with or without a heading line
//   between them;
// - in a file of sections ("[Puzzle]", "[State]"), only the sections of the puzzle or its givens;
// - JSON (the text starts with "{" or "["): each string of an array, and each string member named as a
//   puzzle ("puzzle", "input", "quiz", "question", "grid" and the like), that is a puzzle line;
// - XML (the text starts with "<"): each attribute, and the text of each element, named as a puzzle
//   ("data", "puzzle", "givens" and the like) that is a puzzle line.
// A box is a digit "1" to "9", or a blank: "0", ".", "X", "x", "_", "-", "*" or "?". Empty lines and
// comments ("#" or "//" first) are skipped, and so is the file's first line when a puzzle follows it (a
// title or a count) and a line just before a grid's first row (its heading), unless it is a puzzle line
// gone wrong. Every other line is a problem, and so is a grid that stops short of nine rows or has a row
// that is none.
class PuzzleLines {
 public:
  // One line without its end, numbered from 1: the puzzle it completes, if any. What it shows is no puzzle
  // goes to `problem` at once.
  std::optional<CollectedPuzzle> Take(std::string_view line, std::int64_t number, const ProblemSink& problem);
  // A line too long to be read, taken as a line that is no puzzle for that reason.
  void TakeUnread(std::int64_t number, std::string reason, const ProblemSink& problem);
  // The end of the text: a grid left short and a line that nothing followed are problems now.
  void Finish(const ProblemSink& problem);

 private:
  void StartGrid(std::int64_t number, const ProblemSink& problem);
  // A grid short of nine rows ends here.
  void BreakGrid(const ProblemSink& problem);
  // A line of text is held until what follows it says whether it was a title or a heading.
  void Hold(CollectionProblem text, bool first, const ProblemSink& problem);
  enum class After { GridRow, PuzzleLine, Other };
  // What follows decides what the lines held were: problems, or a title and a heading.
  void Release(After after, const ProblemSink& problem);

  friend bool ReadPuzzle(LineReader&, PuzzleLines&, CollectedPuzzle&, const ProblemSink&);
  struct Markup;
  enum class Layout { Undecided, Lines, Json, Xml };
  // What the first line that is not empty says the text is.
  static Layout LayoutOf(std::string_view line);
  // Hands out what a JSON or XML text has found so far: its problems to `problem`, up to its next puzzle.
  bool TakeFound(CollectedPuzzle& puzzle, const ProblemSink& problem);

  Layout layout_ = Layout::Undecided;
  // The puzzles and problems of a JSON or XML text, found ahead of their handing out.
  std::deque<std::variant<CollectedPuzzle, CollectionProblem>> found_;
  std::shared_ptr<Markup> markup_;
  // The line being read and whether the last piece read ended it, for the texts read a piece at a time.
  std::int64_t line_ = 0;
  bool lineOpen_ = false;
  // In a file of sections, the section is one of the puzzle's.
  bool sections_ = false, puzzleSection_ = false;
  bool seenLine_ = false;    // a line other than an empty one or a comment has been read
  bool collection_ = false;  // the last puzzle was a line of its own
  std::optional<CollectionProblem> title_, held_;
  // The grid being read: where it starts, its rows so far, whether one of them was no row.
  bool inGrid_ = false;
  std::int64_t gridLine_ = 0;
  int rows_ = 0;
  bool badRow_ = false;
  std::string givens_;
  // The line read last: its room serves the next, so that a line of 81 takes none of its own (a rating of
  // simple puzzles: 32,080 instructions a puzzle with a line each, 31,707 with this one; 0.190 s and 0.187 s
  // for 60,000).
  std::string text_;
};

// Reads lines on into `lines` until a puzzle is found or the text ends: each line that is no puzzle goes to
// `problem`; false at the end. A line longer than any puzzle line is not kept whole, and a DOS end-of-file
// mark (^Z) at the end of the text is no line.
bool ReadPuzzle(LineReader& reader, PuzzleLines& lines, CollectedPuzzle& puzzle, const ProblemSink& problem);

// Every puzzle of a text, with the problems found, as ReadPuzzle reads a file.
Collection ReadPuzzles(std::string_view text);

// The lines that the loader of the program's puzzle files reads from a file whose lines have the shape of
// one: nine rows of at most nine box characters (digits, blanks, spaces; commas aside), then the end, an
// empty line, or rows of nine answer digits up to nine of them or an empty line. With `anyBlank`, as for a
// file whose puzzles stand where a puzzle file has its own, a row's characters may be any the loader takes
// for a blank, as it takes every one but a digit and a comma. Nothing when they have another shape. A file
// cut short of that is one still, with why its loader would not load it.
struct PuzzleFileShape {
  std::vector<std::string> lines;
  std::string fault;
};
std::optional<PuzzleFileShape> ReadPuzzleFileShape(LineReader& reader, bool anyBlank = false);

}  // namespace kvx

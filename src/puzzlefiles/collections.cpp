// collections.cpp: puzzles read from lines of 81 and from grids of nine rows, a line at a time.
#include "puzzlefiles/collections.h"

#include <cstdio>

namespace kvx {

namespace {

constexpr std::size_t kBoxes = 81;
constexpr std::size_t kRowBoxes = 9;
constexpr int kRows = 9;
// No puzzle line is this long, nor any grid row: a longer line is a problem as it stands, and no more of it
// is kept, however long it is.
constexpr std::size_t kLongestLine = 1 << 16;
// No row of a puzzle file of the program's own is longer, commas and all.
constexpr std::size_t kLongestFileRow = 64;
// DOS ends a text with it.
constexpr char kEndOfText = '\x1A';

bool IsGiven(char c) {
  return c >= '1' && c <= '9';
}
bool IsBlank(char c) {
  switch (c) {
    case '0':
    case '.':
    case 'X':
    case 'x':
    case '_':
    case '-':
    case '*':
    case '?': return true;
    default: return false;
  }
}
bool IsBox(char c) {
  return IsGiven(c) || IsBlank(c);
}
char BoxOf(char c) {
  return IsGiven(c) ? c : '0';
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}
// What may stand between the cells of a grid's row.
bool IsCellGap(char c) {
  return IsSpace(c) || c == '|' || c == ',';
}
// What may end the 81 boxes of a puzzle line, before its other fields.
bool IsFieldMark(char c) {
  return IsSpace(c) || c == ':' || c == ';' || c == ',' || c == '|';
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
  return line;
}

bool IsComment(std::string_view line) {
  return line.front() == '#' || line.starts_with("//");
}

// A character as a report can show it: printable ASCII quoted, any other byte by its code, so that no
// control character of a file reaches a terminal.
std::string Shown(char c) {
  if (c > ' ' && c < '\x7F') return std::string("\"") + c + "\"";
  char code[16];
  std::snprintf(code, sizeof code, "byte 0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
  return code;
}

std::string Counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The cells of a line read as a grid's row, counted no further than they can be a row or a row that is
// none: once a cell is no box and there are more than nine, the rest are not looked at.
struct RowCells {
  std::size_t boxes = 0, strays = 0;  // cells that are boxes, and those that are not
  char stray = '\0';                  // the first that is not
  std::string row;                    // the first nine boxes, "0" for a blank
  bool Over() const { return strays > 0 && boxes + strays > kRowBoxes; }
};

RowCells CellsOf(std::string_view line) {
  RowCells cells;
  const auto take = [&cells](char c) {
    if (!IsBox(c)) {
      if (cells.strays++ == 0) cells.stray = c;
    } else if (++cells.boxes <= kRowBoxes) {
      cells.row.push_back(BoxOf(c));
    }
  };
  // "|" around every cell: each cell is one character between them, or spaces for a blank.
  bool walled = line.find('|') != std::string_view::npos;
  const auto eachField = [line](auto visit) {
    std::size_t from = 0;
    for (;;) {
      const std::size_t to = std::min(line.find('|', from), line.size());
      if (to > from && !visit(line.substr(from, to - from))) return;
      if (to == line.size()) return;
      from = to + 1;
    }
  };
  if (walled) eachField([&walled](std::string_view field) { return walled = Trimmed(field).size() <= 1; });
  if (walled) {
    eachField([&](std::string_view field) {
      const std::string_view cell = Trimmed(field);
      take(cell.empty() ? '0' : cell.front());
      return !cells.Over();
    });
    return cells;
  }
  for (const char c : line) {
    if (!IsCellGap(c)) take(c);
    if (cells.Over()) break;
  }
  return cells;
}

// A rule between the bands of a grid: only "-", "+", "=" and spaces, or those with "|" when they are no
// row of nine cells ("|-|-|-|-|-|-|-|-|-|" is a row of blanks).
bool IsRule(std::string_view line) {
  if (line.find_first_not_of("-+= \t") == std::string_view::npos) return true;
  return line.find_first_not_of("-+=| \t") == std::string_view::npos && CellsOf(line).boxes != kRowBoxes;
}

// The boxes at the start of a line, up to its first character that is none.
std::size_t BoxRun(std::string_view line) {
  std::size_t run = 0;
  while (run < line.size() && IsBox(line[run])) ++run;
  return run;
}

std::string NotARow(std::size_t boxes) {
  return "a row of " + Counted(boxes, "box", "boxes") + ", not 9";
}

std::string MarkName(char c) {
  if (c == ' ') return "a space";
  if (c == '\t') return "a tab";
  return Shown(c);
}

// Why a line is no puzzle, said as what it looks like: a puzzle line, a row, or text.
std::string Reason(std::string_view line, const RowCells& cells, bool collection) {
  const std::size_t run = BoxRun(line);
  // More boxes in a run than a row has, or any in a collection: meant as a puzzle line.
  if (run > kRowBoxes || (collection && run > 0)) {
    if (run == line.size()) return "it has " + Counted(run, "character", "characters") + ", not 81";
    if (IsFieldMark(line[run]))
      return "it has " + Counted(run, "character", "characters") + " before " + MarkName(line[run]) +
             ", not 81";
    return "character " + std::to_string(run + 1) + " (" + Shown(line[run]) +
           ") is neither a digit nor a blank";
  }
  if (cells.strays == 0) return NotARow(cells.boxes);
  return "it is neither a puzzle, a row of a grid nor a comment";
}

}  // namespace

std::optional<CollectedPuzzle> PuzzleLines::Take(std::string_view text, std::int64_t number,
                                                 const ProblemSink& problem) {
  const std::string_view line = Trimmed(text);
  if (line.empty() || IsComment(line) || IsRule(line)) return std::nullopt;
  const bool first = !seenLine_;
  seenLine_ = true;

  if (BoxRun(line) == kBoxes && (line.size() == kBoxes || IsFieldMark(line[kBoxes]))) {
    if (inGrid_) BreakGrid(problem);
    Release(After::PuzzleLine, problem);
    collection_ = true;
    CollectedPuzzle puzzle{number, std::string(kBoxes, '0')};
    for (std::size_t k = 0; k < kBoxes; ++k) puzzle.givens[k] = BoxOf(line[k]);
    return puzzle;
  }

  const RowCells cells = CellsOf(line);
  const bool row = cells.boxes == kRowBoxes && cells.strays == 0;
  if (row && !inGrid_) StartGrid(number, problem);
  if (inGrid_) {
    if (row) {
      givens_ += cells.row;
    } else if (cells.strays == 0) {
      // A line of boxes only, of the wrong count, is taken as a row that is none.
      problem({number, NotARow(cells.boxes)});
      badRow_ = true;
    } else if (cells.boxes + cells.strays == kRowBoxes) {
      problem({number, "the character " + Shown(cells.stray) + " is no box"});
      badRow_ = true;
    } else {
      BreakGrid(problem);
    }
  }
  if (inGrid_) {
    if (++rows_ < kRows) return std::nullopt;
    inGrid_ = false;
    if (badRow_) return std::nullopt;
    return CollectedPuzzle{gridLine_, std::move(givens_)};
  }
  CollectionProblem unread{number, Reason(line, cells, collection_)};
  if (BoxRun(line) > kRowBoxes) {
    // A puzzle line gone wrong is never a title or a heading: it is reported at once, and a title before it
    // was the collection's.
    Release(After::PuzzleLine, problem);
    problem(unread);
  } else {
    Hold(std::move(unread), first, problem);
  }
  return std::nullopt;
}

void PuzzleLines::TakeUnread(std::int64_t number, std::string reason, const ProblemSink& problem) {
  seenLine_ = true;
  if (inGrid_) BreakGrid(problem);
  Release(After::Other, problem);
  problem({number, std::move(reason)});
}

void PuzzleLines::Finish(const ProblemSink& problem) {
  if (inGrid_) BreakGrid(problem);
  Release(After::Other, problem);
}

void PuzzleLines::StartGrid(std::int64_t number, const ProblemSink& problem) {
  Release(After::GridRow, problem);
  collection_ = false;
  inGrid_ = true;
  gridLine_ = number;
  rows_ = 0;
  badRow_ = false;
  givens_.clear();
}

void PuzzleLines::BreakGrid(const ProblemSink& problem) {
  problem({gridLine_, "a grid of " + Counted(static_cast<std::size_t>(rows_), "row", "rows") + ", not 9"});
  inGrid_ = false;
}

void PuzzleLines::Hold(CollectionProblem text, bool first, const ProblemSink& problem) {
  if (first) {
    title_ = std::move(text);
    return;
  }
  if (held_) Release(After::Other, problem);
  held_ = std::move(text);
}

void PuzzleLines::Release(After after, const ProblemSink& problem) {
  // Before a grid's first row, the line held is its heading and the title the file's; before a puzzle line
  // only the title is what it seems.
  if (after != After::GridRow) {
    if (title_ && (held_ || after == After::Other)) problem(*title_);
    if (held_) problem(*held_);
  }
  title_.reset();
  held_.reset();
}

bool ReadPuzzle(LineReader& reader, PuzzleLines& lines, CollectedPuzzle& puzzle, const ProblemSink& problem) {
  std::string line;
  while (reader.Next(line, kLongestLine)) {
    const std::int64_t number = reader.Count();
    if (reader.Over()) {
      reader.SkipRest();
      lines.TakeUnread(number, "it is longer than any puzzle line", problem);
      continue;
    }
    if (!line.empty() && line.back() == kEndOfText && reader.AtEnd()) {
      while (!line.empty() && line.back() == kEndOfText) line.pop_back();
    }
    if (std::optional<CollectedPuzzle> found = lines.Take(line, number, problem)) {
      puzzle = std::move(*found);
      return true;
    }
  }
  lines.Finish(problem);
  return false;
}

Collection ReadPuzzles(std::string_view text) {
  Collection read;
  LineReader reader = LinesOf(text, LineEnds::Any);
  PuzzleLines lines;
  CollectedPuzzle puzzle;
  const ProblemSink problem = [&read](const CollectionProblem& found) { read.problems.push_back(found); };
  while (ReadPuzzle(reader, lines, puzzle, problem)) read.puzzles.push_back(std::move(puzzle));
  return read;
}

std::optional<PuzzleFileShape> ReadPuzzleFileShape(LineReader& reader) {
  // A row of a puzzle file is read as its loader reads it: every character but "," a box, a digit or a blank.
  const auto boxes = [](std::string_view line, bool answer) {
    std::size_t count = 0;
    for (const char c : line) {
      if (c == ',') continue;
      if (!(answer ? IsGiven(c) : IsBox(c) || IsSpace(c))) return false;
      ++count;
    }
    return answer ? count == kRowBoxes : count <= kRowBoxes;
  };
  PuzzleFileShape shape;
  std::string line;
  for (int r = 1; r <= kRows; ++r) {
    if (!reader.Next(line, kLongestFileRow)) {
      shape.fault = r == 1 ? "it is empty"
                           : "it ends after " + Counted(static_cast<std::size_t>(r - 1), "line", "lines") +
                                 ", and a puzzle has nine";
      return shape;
    }
    if (reader.Over() || !boxes(line, false)) return std::nullopt;
    shape.lines.push_back(line);
  }
  for (int a = 1; a <= kRows; ++a) {
    if (!reader.Next(line, kLongestFileRow)) {
      if (a > 1)
        shape.fault =
            "its answers stop after line " + std::to_string(kRows + a - 1) + " without an empty line";
      return shape;
    }
    if (reader.Over() || !(line.empty() || boxes(line, true))) return std::nullopt;
    shape.lines.push_back(line);
    if (line.empty()) break;
  }
  return shape;
}

std::vector<std::string> PuzzleFileLines(const std::string& givens) {
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < 9; ++r) lines.push_back(givens.substr(9 * r, 9));
  return lines;
}

}  // namespace kvx

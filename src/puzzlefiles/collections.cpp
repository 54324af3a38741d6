// collections.cpp: reading puzzle collections and single .sdk/.ss grids.
#include "puzzlefiles/collections.h"

#include "platform/line_reader.h"

namespace kvx {

namespace {

constexpr std::size_t kBoxes = 81;

// Each line of a text, without its end (CR LF, LF or CR alone), with its number.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  LineReader lines = LinesOf(text, LineEnds::Any);
  std::string line;
  while (lines.Next(line)) take(line, lines.Count());
}

bool Blank(char c) {
  return c == '.' || c == '0';
}
bool Given(char c) {
  return c >= '1' && c <= '9';
}
bool Space(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && Space(line.front())) line.remove_prefix(1);
  while (!line.empty() && Space(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

void ReadCollectionLine(std::string_view text, std::int64_t number, Collection& into) {
  const std::string_view line = Trimmed(text);
  if (line.empty() || line.front() == '#') return;
  std::size_t length = 0;
  while (length < line.size() && !Space(line[length])) ++length;
  const std::string_view puzzle = line.substr(0, length);
  std::string givens;
  givens.reserve(kBoxes);
  std::string reason;
  for (std::size_t k = 0; k < puzzle.size() && reason.empty(); ++k) {
    if (Given(puzzle[k])) {
      givens.push_back(puzzle[k]);
    } else if (Blank(puzzle[k])) {
      givens.push_back('0');
    } else {
      reason = "character " + std::to_string(k + 1) + " is neither a digit, \".\" nor \"0\"";
    }
  }
  if (reason.empty() && puzzle.size() != kBoxes) {
    reason = "it has " + std::to_string(puzzle.size()) + " characters before its comment, not 81";
  }
  if (!reason.empty()) {
    into.problems.push_back({number, reason});
    return;
  }
  into.puzzles.push_back({number, std::move(givens)});
}

Collection ReadCollection(std::string_view text) {
  Collection collection;
  ForEachLine(text, [&](std::string_view line, std::int64_t number) {
    ReadCollectionLine(line, number, collection);
  });
  return collection;
}

void GridReader::Take(std::string_view text, std::int64_t number) {
  // After a problem the rest of the lines are not looked at.
  if (!read_.problems.empty()) return;
  const std::string_view line = Trimmed(text);
  if (line.empty() || line.front() == '#') return;
  // The rules between the bands of the .ss layout.
  if (line.find_first_not_of("-+") == std::string_view::npos) return;
  if (first_ == 0) first_ = number;
  std::string row;
  std::size_t boxes = 0;
  for (const char c : line) {
    if (c == '|' || Space(c)) continue;
    char box;
    if (Given(c)) {
      box = c;
    } else if (Blank(c) || c == '_' || c == 'X' || c == 'x') {
      box = '0';
    } else {
      read_.problems.push_back({number, std::string("the character \"") + c + "\" is no box"});
      return;
    }
    if (++boxes <= 9) row.push_back(box);
  }
  if (boxes != 9) {
    read_.problems.push_back({number, "a row of " + std::to_string(boxes) + " boxes, not 9"});
    return;
  }
  ++rows_;
  if (givens_.size() < kBoxes) givens_ += row;
}

Collection GridReader::Finish() {
  Collection done = std::move(read_);
  read_ = {};
  if (!done.problems.empty()) return done;
  if (rows_ != 9) {
    done.problems.push_back({first_, std::to_string(rows_) + " rows, not 9"});
  } else {
    done.puzzles.push_back({first_, std::move(givens_)});
  }
  givens_.clear();
  first_ = rows_ = 0;
  return done;
}

Collection ReadGrid(std::string_view text) {
  GridReader grid;
  ForEachLine(text, [&](std::string_view line, std::int64_t number) { grid.Take(line, number); });
  return grid.Finish();
}

std::vector<std::string> PuzzleFileLines(const std::string& givens) {
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < 9; ++r) lines.push_back(givens.substr(9 * r, 9));
  return lines;
}

}  // namespace kvx

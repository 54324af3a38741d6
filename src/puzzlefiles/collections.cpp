// collections.cpp: reading puzzle collections and single .sdk/.ss grids.
#include "puzzlefiles/collections.h"

namespace kvx {

namespace {

constexpr std::size_t kBoxes = 81;

// The lines of a text, without their ends (CR LF, LF or CR alone).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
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

void ReadCollectionLine(std::string_view text, int number, Collection& into) {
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
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i)
    ReadCollectionLine(lines[i], static_cast<int>(i) + 1, collection);
  return collection;
}

Collection ReadGrid(std::string_view text) {
  Collection collection;
  std::string givens;
  int first = 0;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string_view line = Trimmed(lines[i]);
    if (line.empty() || line.front() == '#') continue;
    // The rules between the bands of the .ss layout.
    if (line.find_first_not_of("-+") == std::string_view::npos) continue;
    if (first == 0) first = number;
    std::size_t row = 0;
    for (const char c : line) {
      if (c == '|' || Space(c)) continue;
      if (Given(c)) {
        givens.push_back(c);
      } else if (Blank(c) || c == '_' || c == 'X' || c == 'x') {
        givens.push_back('0');
      } else {
        collection.problems.push_back({number, std::string("the character \"") + c + "\" is no box"});
        return collection;
      }
      ++row;
    }
    if (row != 9) {
      collection.problems.push_back({number, "a row of " + std::to_string(row) + " boxes, not 9"});
      return collection;
    }
  }
  if (givens.size() != kBoxes) {
    collection.problems.push_back({first, std::to_string(givens.size() / 9) + " rows, not 9"});
    return collection;
  }
  collection.puzzles.push_back({first, std::move(givens)});
  return collection;
}

std::vector<std::string> PuzzleFileLines(const std::string& givens) {
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < 9; ++r) lines.push_back(givens.substr(9 * r, 9));
  return lines;
}

}  // namespace kvx

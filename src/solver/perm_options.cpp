// perm_options.cpp: the summary of possible solutions and PermOptions.txt.
#include "solver/perm_options.h"

namespace kvx {

namespace {

constexpr std::string_view kHeading = "Perms possible options for ";

}  // namespace

void PermSummary::Add(bool solution, bool equalCounts, std::string_view perm) {
  if (solution) {
    solutions_ += "Perm ";
    solutions_ += perm;
    solutions_ += "\n\r";
  } else if (equalCounts) {
    others_ += perm;
    others_ += ", ";
  }
}

std::string PermSummary::Message() const {
  std::string message =
      "Be warned that some Sudokus have more than one legitimate solution\n\r"
      "even though those solutions might not be as published\n\r\r"
      "The solution may not be obvious\n\r"
      "and may require several layers of permutations\n\r"
      "which this program cannot handle\n\r\r";
  // The other perms are reported only beside at least one possible solution.
  if (!solutions_.empty()) {
    message += "Possible solution(s) having 0 blanks remaining at:\n\r\r" + solutions_;
    if (!others_.empty()) {
      message += "\n\r\rOther possible solutions might lie within Perms:\n\r";
      message.append(others_, 0, others_.size() - 2);
    }
  }
  message += "\n\r\rDo you wish to make a copy of this info, into file PermOptions.txt ?";
  return message;
}

std::vector<std::string> PermOptionsLines(std::string_view message) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t lf = message.find('\n', start); lf != std::string_view::npos;
       lf = message.find('\n', start)) {
    std::string_view piece = start < lf ? message.substr(start, lf - start) : std::string_view();
    if (!piece.empty() && piece.front() == '\r') {
      lines.emplace_back();
      piece.remove_prefix(1);
    }
    lines.emplace_back(piece);
    start = lf + 2;
    if (start > message.size()) break;
  }
  return lines;
}

void WritePermOptions(const TextFiles& files, const std::string& puzzleFileName, std::string_view message) {
  std::vector<std::string> lines{std::string(kHeading) + puzzleFileName, ""};
  for (std::string& line : PermOptionsLines(message)) lines.push_back(std::move(line));
  files.ReplaceWhole(kPermOptionsFileName, lines, FileKind::Result);
}

}  // namespace kvx

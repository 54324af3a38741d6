// result_files.cpp: the files a search leaves behind: SudokuStatus.txt, the grid copy "[2].txt", the perm
// lists, and the summary of possible solutions with PermOptions.txt.
#include <algorithm>
#include <optional>

#include "board/text_number.h"
#include "platform/paths.h"
#include "solver/solver.h"

namespace kvx {

namespace {

// A grid row of nine characters, `blank` standing for an empty box.
std::string GridRow(const Grid& grid, int row, char blank) {
  // The row starts as nine `blank` characters and only filled boxes overwrite them, so it stays
  // nine long: 5, 0, 3 and six zeros with '0' give "503000000". Columns count from 1, string
  // positions from 0.
  std::string text(9, blank);
  for (int c = 1; c <= 9; ++c) {
    const int d = grid[topo::BoxAt(row, c)];
    if (d != 0) text[static_cast<std::size_t>(c - 1)] = static_cast<char>('0' + d);
  }
  return text;
}

// Writes every line with CR LF to a file created anew.
void WriteLines(TextFiles& io, const std::string& path, const std::vector<std::string>& lines) {
  const int n = io.FreeFile();
  io.Open(n, path, FileMode::Output);
  for (const std::string& line : lines) io.Print(n, line);
  io.Close(n);
}

}  // namespace

// The last four characters are cut whatever they are, so "Easy.txt" gives "Easy[2].txt" before
// CaseForHost. A path shorter than four has an empty stem, which keeps size() - 4 from wrapping
// round.
std::string GridCopyPath(const std::string& puzzlePath) {
  const std::string stem =
      puzzlePath.size() >= 4 ? puzzlePath.substr(0, puzzlePath.size() - 4) : std::string();
  return paths::CaseForHost(stem + "[2].txt", false);
}

// Splits at LF CR, the break PermSummary::Message uses: "a\n\rb\n\r\rc\n\r" gives "a", "b", an
// empty line and "c". Text after the last LF is not returned, which keeps the message's closing
// question out of PermOptions.txt.
std::vector<std::string> PermOptionsLines(std::string_view message) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t lf = message.find('\n', start); lf != std::string_view::npos;
       lf = message.find('\n', start)) {
    std::string_view piece = start < lf ? message.substr(start, lf - start) : std::string_view();
    // The second CR of an LF CR CR break lands at the front of the next piece. It stands for an
    // empty line, and is removed so that it does not end up inside the text.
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

void Solver::WriteStatusFile() {
  std::vector<std::string> lines;
  for (int r = 1; r <= 9; ++r) lines.push_back(GridRow(board_.BoxValue, r, '0'));
  // Cleared only after the write succeeds: when it throws, the path is still in ErrorContext for
  // the error report.
  errors_.ErrorContext = platform_.Files().Resolve(kStatusFileName);
  WriteLines(platform_.Files(), kStatusFileName, lines);
  errors_.ErrorContext.clear();
}

bool Solver::OfferGridCopy() {
  const std::string copyPath = GridCopyPath(files_.SelectedPuzzlePath);
  const Answer answer = platform_.Ask(
      "Do you wish to take a copy of the grid as it now stands\n\rimmediately prior to "
      "the Perms commencing?\n\r\rFile " +
          copyPath,
      Buttons::YesNo, MessageKind::Question);
  if (answer == Answer::No) {
    rules_.ProgressFlag = 1;
    board_.PermGiven = 0;
    return false;
  }
  // Reached only on a yes, so a no leaves the grid as it is and writes nothing.
  RestoreGrid();
  RestoreCaptions();
  choices_.FirstAssessment();
  WriteGridCopy(copyPath);
  WritePermLists(copyPath);
  return true;
}

void Solver::WriteGridCopy(const std::string& copyPath) {
  TextFiles& io = platform_.Files();
  std::vector<std::string> lines;
  for (int r = 1; r <= 9; ++r) lines.push_back(GridRow(perm.PermBaseGrid, r, ' '));
  // The answers come from the puzzle file, read whole before the copy is created, so a puzzle file that has
  // moved or is short of its nine puzzle lines leaves no half-made copy.
  errors_.ErrorContext = files_.SelectedPuzzlePath;
  const int in = io.FreeFile();
  io.Open(in, files_.SelectedPuzzlePath, FileMode::Input);
  for (int line = 1; line <= 9; ++line) io.LineInput(in);
  for (int line = 10; line <= 18 && !io.Eof(in); ++line) lines.push_back(io.LineInput(in));
  io.Close(in);
  errors_.ErrorContext = copyPath;
  WriteLines(io, copyPath, lines);
  errors_.ErrorContext.clear();
}

// The pairs are read back from the records file on disk, so the records must have been written
// there before this runs.
void Solver::WritePermLists(const std::string& copyPath) {
  TextFiles& io = platform_.Files();
  std::vector<std::string> pairs;
  errors_.ErrorContext = platform_.Files().Resolve(kRecordsFileName);
  const int in = io.FreeFile();
  io.Open(in, kRecordsFileName, FileMode::Input);
  // Eight is the puzzle's line and the seven legend lines; the box pairs start right after.
  for (int line = 1; line <= 8 && !io.Eof(in); ++line) io.LineInput(in);
  while (!io.Eof(in)) {
    std::string line = io.LineInput(in);
    // The first line that does not read as a number above zero ends the pairs. Reading on would
    // take in record lines, which can also start with a number.
    if (ReadAsNumber(line) <= 0) break;
    pairs.push_back(std::move(line));
  }
  io.Close(in);
  // The copy is the file a person loads to key a Perm value, so its own name gets the list too.
  for (const std::string& name : {"Perm" + files_.SelectedFileName, "Perm" + paths::FileName(copyPath)}) {
    errors_.ErrorContext = platform_.Files().Resolve(name);
    WriteLines(io, name, pairs);
  }
  errors_.ErrorContext.clear();
}

// Sorts a record line by its mark and keeps the perm number up to the tab: "##**12\t0" adds "Perm
// 12" to the solutions, "**57\t3" adds "57, " to the others. Unmarked lines are ignored.
void PermSummary::Add(std::string_view line) {
  if (!line.empty() && line[0] == '#') {
    // Capped at the line's length, because substr throws when its start lies past the end.
    const std::string_view rest = line.substr(std::min<std::size_t>(4, line.size()));
    solutions_ += "Perm ";
    solutions_ += rest.substr(0, rest.find('\t'));
    solutions_ += "\n\r";
  } else if (line.size() >= 2 && line[0] == '*' && line[1] == '*') {
    const std::string_view rest = line.substr(2);
    others_ += rest.substr(0, rest.find('\t'));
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
      // Each entry in others_ ends in ", ", so the last two characters are left off: "57, 61, "
      // shows as "57, 61".
      message.append(others_, 0, others_.size() - 2);
    }
  }
  message += "\n\r\rDo you wish to make a copy of this info, into file PermOptions.txt ?";
  return message;
}

void Solver::OfferSummary() {
  TextFiles& io = platform_.Files();
  PermSummary summary;
  errors_.ErrorContext = platform_.Files().Resolve(kRecordsFileName);
  const int in = io.FreeFile();
  io.Open(in, kRecordsFileName, FileMode::Input);
  // These five lines must be skipped because two of them, the legend's explanations of the marks,
  // start with "**" and "##**" and Add would take them for records. The header lines after them
  // carry no mark.
  for (int line = 1; line <= 5 && !io.Eof(in); ++line) io.LineInput(in);
  while (!io.Eof(in)) summary.Add(io.LineInput(in));
  io.Close(in);
  errors_.ErrorContext.clear();
  const std::string message = summary.Message();
  if (platform_.Ask(message, Buttons::YesNo, MessageKind::Warning) == Answer::No) return;
  std::vector<std::string> lines{"Perms possible options for " + files_.SelectedFileName, ""};
  for (std::string& line : PermOptionsLines(message)) lines.push_back(std::move(line));
  errors_.ErrorContext = platform_.Files().Resolve(kPermOptionsFileName);
  WriteLines(io, kPermOptionsFileName, lines);
  errors_.ErrorContext.clear();
}

}  // namespace kvx

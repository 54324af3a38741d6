// puzzle_file.cpp: the puzzle file's reading, its words for a file that does not load, and its writing.
#include "puzzlefiles/puzzle_file.h"

#include <new>

#include "board/text_number.h"

namespace kvx {

namespace {

// Why the file would not open or read, from the platform's error.
std::string ReasonFor(const RunTimeError& error) {
  switch (error.number) {
    case err::FileNotFound: return "The file does not exist.";
    case err::PathNotFound: return "The folder it should be in does not exist.";
    default:
      return "The file cannot be read: " + error.description + " (error " + std::to_string(error.number) +
             ").";
  }
}

// The next line, reading no further than one box character past `room`, nor past kLongestPuzzleLine bytes;
// false, with the fault set, when the line is too long.
bool NextLine(LineReader& reader, PuzzleFile& file, int room, std::string& line) {
  reader.Next(line, static_cast<std::size_t>(room), ',', kLongestPuzzleLine);
  if (reader.TooLong()) {
    file.fault = PuzzleFile::Fault::LineTooLong;
    file.error = RunTimeError(err::PathFileAccess);
    return false;
  }
  file.lines.push_back(line);
  return true;
}

// The box characters of a line after the `read` boxes before it; false at the 82nd.
bool TakeBoxes(const std::string& line, BoxArray<int>& boxes, int& read) {
  for (const char c : line) {
    if (c == ',') continue;
    if (read == topo::kBoxes) return false;
    boxes[++read] = DigitValue(c);
  }
  return true;
}

void Read(LineReader& reader, PuzzleFile& file) {
  std::string line;
  for (int row = 1; row <= kPuzzleLines; ++row) {
    if (reader.AtEnd()) {
      file.fault = PuzzleFile::Fault::CutShort;
      return;
    }
    if (!NextLine(reader, file, topo::kBoxes - file.givensRead, line)) return;
    // Short lines are made up with blank boxes, so an empty line is a row of nine blanks.
    if (line.size() < 9) line.resize(9, '0');
    if (!TakeBoxes(line, file.givens, file.givensRead)) {
      file.fault = PuzzleFile::Fault::TooManyGivens;
      return;
    }
  }
  if (reader.AtEnd()) return;
  for (int row = 1; row <= kAnswerLines; ++row) {
    if (reader.AtEnd()) {
      file.fault = PuzzleFile::Fault::AnswersCutShort;
      return;
    }
    if (!NextLine(reader, file, topo::kBoxes - file.answersRead, line)) return;
    // An empty line ends the answers, and answers cut short by one are none to check.
    if (line.empty()) return;
    if (!TakeBoxes(line, file.answers, file.answersRead)) {
      file.fault = PuzzleFile::Fault::TooManyAnswers;
      return;
    }
  }
  file.answersGiven = true;
}

}  // namespace

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string CutShortWords(int linesRead) {
  return linesRead == 0 ? "is empty"
                        : "ends after " + Plural(static_cast<std::size_t>(linesRead), "line", "lines");
}

std::string AnswersCutShortWords(int lastLine) {
  return "answers stop after line " + std::to_string(lastLine) + " without an empty line";
}

std::string PuzzleFile::Refusal() const {
  const int linesRead = static_cast<int>(lines.size());
  switch (fault) {
    case Fault::None: return {};
    case Fault::NotRead:
    case Fault::LineTooLong: return ReasonFor(*error);
    case Fault::CutShort: return "The file " + CutShortWords(linesRead) + "; a puzzle needs nine lines.";
    case Fault::TooManyGivens:
      return "This file has greater than 81 Sudoku box details. Amend it and try again.";
    case Fault::AnswersCutShort:
      return "Its " + AnswersCutShortWords(linesRead) +
             ": give all nine answer lines, or end them with an empty line.";
    case Fault::TooManyAnswers:
      return "Its answers (lines 10 to " + std::to_string(linesRead) + ") hold more than 81 box characters.";
  }
  return {};
}

PuzzleFile ReadPuzzleFile(LineReader& reader) {
  PuzzleFile file;
  file.opened = true;
  try {
    Read(reader, file);
  } catch (const RunTimeError& error) {
    file.fault = PuzzleFile::Fault::NotRead;
    file.error = error;
  }
  return file;
}

PuzzleFile ReadPuzzleFile(const TextFiles& files, const std::string& path) {
  try {
    // No name is no file, as opening one says.
    if (path.empty()) throw RunTimeError(err::FileNotFound);
    LineReader reader = files.OpenLines(path, LineEnds::Program);
    return ReadPuzzleFile(reader);
  } catch (const RunTimeError& error) {
    PuzzleFile file;
    file.fault = PuzzleFile::Fault::NotRead;
    file.error = error;
    return file;
  }
}

void NeedLines(const PuzzleFile& file, std::size_t count) {
  if (file.lines.size() >= count) return;
  if (file.error) throw *file.error;
  throw RunTimeError(err::InputPastEnd);
}

std::vector<std::string> PuzzleFileLines(const std::string& givens) {
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < 9; ++r) lines.push_back(givens.substr(9 * r, 9));
  return lines;
}

std::string PuzzleFileText(const std::string& givens) {
  std::string text;
  text.reserve(11 * 9);
  for (const std::string& line : PuzzleFileLines(givens)) text.append(line).append("\r\n");
  return text;
}

}  // namespace kvx

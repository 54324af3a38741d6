// puzzle_file.h: the program's own puzzle file, read into a value as its loader reads it and written as nine
// lines: the one place that knows its lines, its limits and the words for what is wrong with one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "board/grid.h"
#include "storage/files.h"
#include "storage/line_reader.h"

namespace kvx {

// The lines of the puzzle, and the most answer lines that may follow them.
inline constexpr int kPuzzleLines = 9;
inline constexpr int kAnswerLines = 9;
// The bytes of a puzzle file's line that its loader can use, commas and all: a line of 81 boxes with commas
// between them is far shorter. A longer line is refused (error 75) before more of it is read.
inline constexpr std::size_t kLongestPuzzleLine = 1 << 12;

// "1 line", "5 lines".
std::string Plural(std::size_t n, const char* one, const char* many);
// A file short of its nine puzzle lines, after `linesRead` of them: "is empty", "ends after 5 lines".
std::string CutShortWords(int linesRead);
// Answers that end at the file's end after line `lastLine`, with no empty line after them.
std::string AnswersCutShortWords(int lastLine);

// A puzzle file as its loader reads it: the nine puzzle lines, each box character (every one but ",") a
// given, a line shorter than nine characters made up with blanks; then, unless the file ends there, answer
// lines up to nine of them or an empty line. Reading stops at the first fault, keeping what came before it.
struct PuzzleFile {
  enum class Fault {
    None,
    NotRead,          // the file could not be opened, or a read failed: `error` says why
    LineTooLong,      // a line of more than kLongestPuzzleLine bytes (error 75 in `error`)
    CutShort,         // fewer than nine puzzle lines
    TooManyGivens,    // more than 81 box characters in the puzzle lines
    AnswersCutShort,  // answer lines that stop before nine of them without an empty line
    TooManyAnswers,   // more than 81 box characters in the answer lines
  };

  bool opened = false;
  // Boxes 1..givensRead, each its box character's digit (0 for a blank); the rest are 0.
  BoxArray<int> givens{};
  int givensRead = 0;
  // Boxes 1..answersRead of the answer lines, likewise.
  BoxArray<int> answers{};
  int answersRead = 0;
  // The file gives all nine answer lines: answers that an empty line ends early are none to check.
  bool answersGiven = false;
  // The lines read, without their ends: the puzzle lines, then the answer lines up to and with the empty line
  // that ends them.
  std::vector<std::string> lines;
  Fault fault = Fault::None;
  std::optional<RunTimeError> error;

  bool Loads() const { return fault == Fault::None; }
  // Why the loader does not load it, in the words it shows (naming no board); "" when it loads.
  std::string Refusal() const;
};

// Reads a puzzle file from lines already open.
PuzzleFile ReadPuzzleFile(LineReader& reader);
// Opens the file, as the program's own lines, and reads it.
PuzzleFile ReadPuzzleFile(const TextFiles& files, const std::string& path);
// For a reader that needs the first `count` lines of a file read: throws what kept them from it when it has
// fewer (the failure of its reading, or 62, input past end of file).
void NeedLines(const PuzzleFile& file, std::size_t count);

// The puzzle as the program's puzzle file: nine lines of nine, from 81 box characters ("0" for a blank).
std::vector<std::string> PuzzleFileLines(const std::string& givens);
// The same lines, each followed by CR LF, as the file holds them.
std::string PuzzleFileText(const std::string& givens);

}  // namespace kvx

// solver_fixtures.h: boards and helpers shared by the solver's tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/text_number.h"
#include "solver/grid_copy.h"
#include "solver/perm_list.h"
#include "solver/perm_options.h"
#include "solver/records_file.h"
#include "solver/status_file.h"
#include "support/test_support.h"

namespace kvx::test {

// A solved grid.
inline constexpr const char* kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// The solved grid with boxes 33, 36, 42 and 45 blank: four two-choice boxes of 1 and 3 in rows 4 and 5,
// columns 6 and 9. Perm 0 puts 1 in all four; perms 6 and 9 are the two solutions.
inline constexpr const char* kRectangle =
    "534678912672195348198342567859760420426850790713924856961537284287419635345286179";
// The solved grid with box 1 blank and box 2 changed to 5: box 1 has no choice left, no box has two.
inline constexpr const char* kNoTwoChoice =
    "054678912672195348198342567859761423426853791713924856961537284287419635345286179";
// Rules stall with three two-choice boxes; four of the eight perms repeat a digit in a row or column.
inline constexpr const char* kThreeBoxes =
    "001820067007003000940007000000000000000001305500000108095400000000100000070030080";
// Rules stall with five two-choice boxes.
inline constexpr const char* kFiveBoxes =
    "007802600000040090000030040080000000000100200310200070001700000208010907000400016";
// Rules stall with 22 two-choice boxes.
inline constexpr const char* kTwentyTwoBoxes =
    "030400007001060005027080403150074082000900000700000000910026000000003009364709058";

// The board as a puzzle file of nine CR LF lines, blanks as "0".
inline std::string PuzzleFileText(const std::string& board) {
  std::string text;
  for (int r = 0; r < 9; ++r) text += board.substr(static_cast<std::size_t>(9 * r), 9) + "\r\n";
  return text;
}

// Opens the file as the file selection window does, then loads it.
inline bool LoadFile(Program& program, const std::string& path, const std::string& name) {
  program.SelectPuzzleFile(path, name);
  return program.LoadSelectedPuzzle();
}

// The lines of a CR LF file.
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// The grid the captions of the puzzle grid show, "." for an empty box.
inline std::string ShownGrid(Program& program) {
  std::string grid;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const std::string& c = program.Main().H1(b).Caption();
    grid += c.empty() ? '.' : c[0];
  }
  return grid;
}

// The readers of the result files, which the program itself never needs: what a test reads back of what the
// writers wrote.

// What a record line shows: "##" before a possible solution, "**" where the blanks left equal the boxes that
// still have choices, then the perm number up to the first tab.
struct PermRecord {
  bool solution = false;
  bool equalCounts = false;
  std::string_view perm;
};
inline PermRecord ParseRecordLine(std::string_view line) {
  PermRecord record;
  if (line.starts_with("##")) {
    record.solution = true;
    line.remove_prefix(2);
  }
  if (line.starts_with("**")) {
    record.equalCounts = true;
    line.remove_prefix(2);
  }
  record.perm = line.substr(0, line.find('\t'));
  return record;
}
// The summary of record lines as the records file holds them.
inline void AddRecordLine(PermSummary& summary, std::string_view line) {
  const PermRecord record = ParseRecordLine(line);
  summary.Add(record.solution, record.equalCounts, record.perm);
}

// The parts of a records file: its box pairs, up to the first line that names no box, and its record lines.
struct RecordsParts {
  std::vector<DualBox> pairs;
  std::vector<std::string> records;
};
inline RecordsParts ReadRecordsFile(const TextFiles& files) {
  RecordsParts parts;
  std::size_t line = 0, columnLines = 0;
  bool inPairs = true;
  files.ReadLines(
      kRecordsFileName,
      [&](std::string& text) {
        if (++line <= kRecordsHeaderLines) return true;
        if (inPairs && ReadAsNumber(text) > 0) {
          parts.pairs.push_back(ParseBoxPairLine(text));
          return true;
        }
        inPairs = false;
        // The empty line after the pairs, then the column heads and the counts before the perms.
        if (columnLines++ <= kRecordsColumnLines) return true;
        parts.records.push_back(std::move(text));
        return true;
      },
      SIZE_MAX);
  return parts;
}

// PermOptions.txt: the puzzle file it names, and the summary's lines after the empty line.
struct PermOptions {
  std::string puzzleFileName;
  std::vector<std::string> lines;
};
inline PermOptions ReadPermOptions(const TextFiles& files) {
  constexpr std::string_view kHeading = "Perms possible options for ";
  PermOptions options;
  std::size_t n = 0;
  files.ReadLines(
      kPermOptionsFileName,
      [&](std::string& line) {
        ++n;
        if (n == 1) {
          options.puzzleFileName = line.starts_with(kHeading) ? line.substr(kHeading.size()) : std::string();
        } else if (n > 2) {
          options.lines.push_back(std::move(line));
        }
        return true;
      },
      SIZE_MAX);
  return options;
}

// The grid SudokuStatus.txt holds; a short file or a character that is not a digit gives blank boxes.
inline Grid ReadStatusFile(const TextFiles& files) {
  Grid grid;
  const std::vector<std::string> lines = files.ReadLines(kStatusFileName, 9, SIZE_MAX);
  for (std::size_t r = 0; r < lines.size(); ++r) {
    for (std::size_t c = 0; c < 9 && c < lines[r].size(); ++c) {
      grid.Set(topo::BoxAt(static_cast<int>(r) + 1, static_cast<int>(c) + 1), DigitValue(lines[r][c]));
    }
  }
  return grid;
}

}  // namespace kvx::test

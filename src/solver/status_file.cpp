// status_file.cpp: writing and reading SudokuStatus.txt.
#include "solver/status_file.h"

#include <string>
#include <vector>

#include "board/text_number.h"

namespace kvx {

void WriteStatusFile(const TextFiles& files, const Grid& grid) {
  std::vector<std::string> lines;
  for (int r = 1; r <= 9; ++r) lines.push_back(grid.RowText(r, '0'));
  files.ReplaceWhole(kStatusFileName, lines);
}

Grid ReadStatusFile(const TextFiles& files) {
  Grid grid;
  const std::vector<std::string> lines = files.ReadLines(kStatusFileName, 9);
  for (std::size_t r = 0; r < lines.size(); ++r) {
    for (std::size_t c = 0; c < 9 && c < lines[r].size(); ++c) {
      grid.Set(topo::BoxAt(static_cast<int>(r) + 1, static_cast<int>(c) + 1), DigitValue(lines[r][c]));
    }
  }
  return grid;
}

}  // namespace kvx

// status_file.cpp: writing SudokuStatus.txt.
#include "solver/status_file.h"

#include <string>
#include <vector>

namespace kvx {

void WriteStatusFile(const TextFiles& files, const Grid& grid) {
  std::vector<std::string> lines;
  for (int r = 1; r <= 9; ++r) lines.push_back(grid.RowText(r, '0'));
  files.ReplaceWhole(kStatusFileName, lines, FileKind::Result);
}

}  // namespace kvx

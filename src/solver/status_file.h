// status_file.h: SudokuStatus.txt, the grid as the rules left it when the search started: nine rows of
// nine digits, "0" for a blank box.
#pragma once

#include "board/grid.h"
#include "storage/files.h"

namespace kvx {

inline constexpr const char* kStatusFileName = "SudokuStatus.txt";

void WriteStatusFile(const TextFiles& files, const Grid& grid);

}  // namespace kvx

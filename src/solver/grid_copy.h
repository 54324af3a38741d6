// grid_copy.h: the grid copy, "[2].txt": a puzzle file that holds the grid as it stood before the perms and
// the puzzle file's own answer lines, so it loads like any puzzle and a Perm value can be keyed for it.
#pragma once

#include <string>
#include <vector>

#include "board/grid.h"
#include "storage/files.h"

namespace kvx {

// The copy's path: the puzzle path's last four characters (its ".txt") replaced by "[2].txt", or "[2].txt"
// put after a name of four characters or fewer; in lower case where the file system ignores case.
std::string GridCopyPath(const std::string& puzzlePath);

// The puzzle file's lines that the copy needs, as far as its loader reads them: its nine puzzle lines (a
// shorter file fails with 62, input past end of file) and the answer lines after them, up to and with the
// empty line that ends them. A line longer than a puzzle line can be fails with 75.
std::vector<std::string> ReadPuzzleForCopy(const TextFiles& files, const std::string& puzzlePath);
// Writes the copy: the grid's rows, blanks as spaces, then the answer lines of the puzzle file's lines.
void WriteGridCopy(const TextFiles& files, const std::string& copyPath, const Grid& grid,
                   const std::vector<std::string>& puzzleLines);

}  // namespace kvx

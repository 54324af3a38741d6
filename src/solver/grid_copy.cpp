// grid_copy.cpp: the grid copy's path and lines.
#include "solver/grid_copy.h"

#include "base/errors.h"
#include "base/paths.h"
#include "puzzlefiles/puzzle_file.h"

namespace kvx {

std::string GridCopyPath(const std::string& puzzlePath) {
  // A name of four characters or fewer has no extension to give up: cutting four characters from the path
  // would cut into the folder's name and put the copy in the folder above.
  const std::string stem =
      paths::FileName(puzzlePath).size() <= 4 ? puzzlePath : puzzlePath.substr(0, puzzlePath.size() - 4);
  return paths::CaseForHost(stem + "[2].txt", false);
}

std::vector<std::string> ReadPuzzleForCopy(const TextFiles& files, const std::string& puzzlePath) {
  // As far as the loader reads: the nine puzzle lines, then the answer lines up to the empty line that ends
  // them. What follows that line is no part of the puzzle, and the copy does not carry it.
  PuzzleFile file = ReadPuzzleFile(files, puzzlePath);
  if (file.error) throw *file.error;
  NeedLines(file, kPuzzleLines);
  return std::move(file.lines);
}

void WriteGridCopy(const TextFiles& files, const std::string& copyPath, const Grid& grid,
                   const std::vector<std::string>& puzzleLines) {
  std::vector<std::string> lines;
  for (int r = 1; r <= 9; ++r) lines.push_back(grid.RowText(r, ' '));
  for (std::size_t i = kPuzzleLines; i < puzzleLines.size(); ++i) lines.push_back(puzzleLines[i]);
  files.ReplaceWhole(copyPath, lines, FileKind::Result);
}

}  // namespace kvx

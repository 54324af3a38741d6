// puzzle_files.cpp: the puzzle file reader.
#include "puzzlefiles/puzzle_files.h"

namespace kvx {

bool PuzzleFiles::LoadIt_Click() { return false; }
void PuzzleFiles::ValidateAnswers() {}
void PuzzleFiles::EditPuzzle_Click() {}
void PuzzleFiles::SelectedFile_Click() {}

}  // namespace kvx

// answers_files.h: the answers file written when a puzzle ends with no blank box: a puzzle file whose answer
// lines are the finished grid, so the loader reads it back with its answers.
#pragma once

#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/file_selection.h"
#include "board/sudoku_main.h"
#include "messages/error_window.h"
#include "platform/platform.h"

namespace kvx {

// The name of the answers file of the puzzle file with this name (no folder).
std::string AnswersFileName(const std::string& puzzleFileName);

class AnswersFiles {
 public:
  AnswersFiles(BoardState& board, SudokuMain& main, Platform& platform, FileSelectionState& files,
               ErrorState& errors, ErrorWindow& errorWindow)
      : board_(board),
        main_(main),
        platform_(platform),
        files_(files),
        errors_(errors),
        errorWindow_(errorWindow) {}

  // Writes the answers file of the puzzle on the board: the puzzle file's when one is loaded, else the
  // internal game's, with the empty line before its footer when completed by hand. The file is written
  // whole or not at all; false when it failed, which has then been reported through the error window.
  bool WriteAnswersFile(bool byHand);

 private:
  // The caption of a box of the puzzle grid as the game ends.
  const std::string& Caption(int box) const;
  // The lines of the puzzle file's answers file; throws when the puzzle file cannot give its nine lines.
  std::vector<std::string> PuzzleFileAnswers();
  // The lines of the internal game's answers file, naming it in IntAnswersFileName.
  std::vector<std::string> InternalAnswers(bool byHand);
  // Replaces the file with the lines, the context naming it while it is written.
  void WriteWhole(const std::string& name, const std::vector<std::string>& lines);

  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
  FileSelectionState& files_;
  ErrorState& errors_;
  ErrorWindow& errorWindow_;
};

}  // namespace kvx

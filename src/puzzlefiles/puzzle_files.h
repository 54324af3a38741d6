// puzzle_files.h: loading a puzzle file into the board, validating its answers, and opening it in the editor.
#pragma once

#include <optional>
#include <string>

#include "board/board_state.h"
#include "board/file_selection.h"
#include "board/sudoku_main.h"
#include "platform/platform.h"
#include "puzzlefiles/givens_check.h"
#include "puzzlefiles/puzzle_file.h"

namespace kvx {

class Choices;

class PuzzleFiles {
 public:
  PuzzleFiles(BoardState& board, SudokuMain& main, Platform& platform, Choices& choices,
              FileSelectionState& files)
      : board_(board), main_(main), platform_(platform), choices_(choices), files_(files) {}

  // Loads the file at SelectedPuzzlePath; true when the load ran to its end. A load that stops early says
  // why in a message naming the file, and leaves on the board what was read before it stopped.
  bool LoadIt_Click();
  // Whether the last load ran to its end.
  bool LastLoadComplete() const { return lastLoadComplete_; }
  // Why the last load was refused, in words that name no board: "" when it was not refused with a reason.
  const std::string& LastRefusal() const { return lastRefusal_; }
  // Every digit missing from a row or a column of the answers is a problem; any problem shows one message.
  void ValidateAnswers();
  void EditPuzzle_Click();
  void SelectedFile_Click();
  // When the board's givens repeat a digit in a unit or have no solution, says so in one message, with what
  // follows for the person (`then`); true when it did.
  bool TellGivensProblem(const std::string& then);
  // The board's givens checked: what is wrong with them, and their count of solutions. The count is made
  // once for the same givens.
  const GivensCheck& CheckedGivens();

 private:
  // Puts box character value v (0 for a blank box) into box b as a given.
  void PutGiven(int box, int v);
  // Closes every file and tells the person why the file at path did not load; always false.
  bool RefuseLoad(const std::string& path, const std::string& reason, bool boardTouched);

  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
  Choices& choices_;
  FileSelectionState& files_;
  bool lastLoadComplete_ = false;
  std::string lastRefusal_;
  // The givens checked last and what was wrong with them: Solve It asks again of the givens a load checked.
  struct Checked {
    BoxArray<int> givens;
    GivensCheck check;
  };
  std::optional<Checked> checked_;
};

}  // namespace kvx

// board_undo.h: undo and redo of the changes a person makes or causes to the puzzle grid, each handler that
// may change the board run as one step.
#pragma once

#include <optional>
#include <vector>

#include "board/board_history.h"
#include "board/board_state.h"
#include "board/file_selection.h"
#include "board/sudoku_main.h"

namespace kvx {

class Choices;

class BoardUndo {
 public:
  BoardUndo(BoardState& board, SudokuMain& main, FileSelectionState& files, Choices& choices)
      : board_(board), main_(main), files_(files), choices_(choices) {}

  // A handler that may change the board runs between these: what it changed is one step. A step begun while
  // another is open (an action taken while a solve waits at a pause, which ends that solve) first closes the
  // open one with what it changed so far.
  void BeginStep();
  void EndStep();
  // Ctrl+Z and Ctrl+Y: the board as it stood before the last step, or after the last step undone. Nothing
  // happens while a step is open, as it is during a search or a step pause.
  void Undo();
  void Redo();

  const BoardHistory& History() const { return history_; }
  // Whether steps are kept at all: a program no person drives (the solver tool) has nobody to undo them.
  void SetKept(bool kept) { kept_ = kept; }

 private:
  void Close(const BoardSnapshot& before);
  void Show(const BoardSnapshot& snapshot);

  BoardState& board_;
  SudokuMain& main_;
  FileSelectionState& files_;
  Choices& choices_;
  BoardHistory history_;
  // The steps under way, innermost last; one already closed by a later step is empty.
  std::vector<std::optional<BoardSnapshot>> open_;
  bool kept_ = true;
};

}  // namespace kvx

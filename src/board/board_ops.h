// board_ops.h: the board-wide operations that need nothing else: clearing the board, box numbers, the box
// colour and clearing highlights.
#pragma once

#include "board/board_state.h"
#include "board/sudoku_main.h"

namespace kvx {

class BoardOps {
 public:
  BoardOps(BoardState& board, SudokuMain& main) : board_(board), main_(main) {}

  // Step mode off, answers known, status labels hidden, every box emptied and painted in the box colour.
  // Givens, answers, fore colours, the active box and the choices' tool tips stay as they were.
  void ClearBoard();
  void ShowBoxNos_Click();
  void AlternateColour_Click();
  // Clear Colours: every box of both grids in the box colour; the focus back to Set New Game if it is shown.
  void ClearColours();
  // Every box of both grids in the box colour.
  void PaintAllBoxes();

 private:
  BoardState& board_;
  SudokuMain& main_;
};

}  // namespace kvx

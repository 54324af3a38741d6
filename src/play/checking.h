// checking.h: Check Results and Show Answers.
#pragma once

#include "board/board_state.h"
#include "board/sudoku_main.h"
#include "platform/platform.h"

namespace kvx {

class Checking {
 public:
  Checking(BoardState& board, SudokuMain& main, Platform& platform)
      : board_(board), main_(main), platform_(platform) {}

  void CheckResults_Click();
  void Answers_Click();

 private:
  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
};

}  // namespace kvx

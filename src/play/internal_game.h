// internal_game.h: the program's own games: a random digit order, a solution grid by fixed shifts, and one
// of eight fixed patterns of given boxes.
#pragma once

#include <array>

#include "board/board_ops.h"
#include "board/board_state.h"
#include "board/file_selection.h"
#include "board/sudoku_main.h"
#include "platform/platform.h"

namespace kvx {

class Choices;

// The eight blanks patterns: nine row texts each, "1" for a given box, "0" for a blank one.
extern const std::array<std::array<const char*, 9>, 8> kBlanksPatterns;

// The solution grid that a digit order (entries 1..9) gives by the fixed shifts.
BoxArray<int> SolutionGrid(const std::array<int, 10>& digitOrder);
// The pattern number a draw x gives: 7x in single precision, rounded half to even.
int PatternNumberFor(float x);

class InternalGames {
 public:
  InternalGames(BoardState& board, SudokuMain& main, Platform& platform, BoardOps& ops, Choices& choices,
                FileSelectionState& files)
      : board_(board), main_(main), platform_(platform), ops_(ops), choices_(choices), files_(files) {}

  void MakeInternalGame();
  // Set New Game.
  void Command1_Click();
  // Random Blanks: raised by every change of its tick.
  void RndBlanks_Click();

 private:
  void LeaveFileForInternalGame();

  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
  BoardOps& ops_;
  Choices& choices_;
  FileSelectionState& files_;
};

}  // namespace kvx

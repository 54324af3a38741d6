// digit_entry.h: selecting boxes and keying digits into the puzzle grid.
#pragma once

#include "board/board_ops.h"
#include "board/board_state.h"
#include "board/file_selection.h"
#include "board/sudoku_main.h"

namespace kvx {

class AnswersFiles;
class Choices;

class DigitEntry {
 public:
  DigitEntry(BoardState& board, SudokuMain& main, BoardOps& ops, Choices& choices, AnswersFiles& answers,
             FileSelectionState& files)
      : board_(board), main_(main), ops_(ops), choices_(choices), answers_(answers), files_(files) {}

  void H1_Click(int box);
  void H3_Click(int box);
  // An arrow key: the selection moves one box that way, over the givens, which cannot be selected; at the
  // edge of the grid it stays.
  void MoveSelection(int rows, int columns);
  void Command1_KeyPress(int& keyAscii);
  void PlaceKeyDigit();
  void CountBlanks();
  void Check1_Click();
  void Check1_MouseUp();

 private:
  // No blank box is left: "ALL DONE!" and the answers file, whether or not the digits are right.
  void CompletionStep();
  // PlaceKeyDigit from a Key Press ? event; the choices follow when the active box changed.
  void PlaceKeyDigitAgain();

  BoardState& board_;
  SudokuMain& main_;
  BoardOps& ops_;
  Choices& choices_;
  AnswersFiles& answers_;
  FileSelectionState& files_;
};

}  // namespace kvx

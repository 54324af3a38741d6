// board_state.h: the state of the 81 boxes shared by every part of the main window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/grid.h"
#include "board/numbered.h"
#include "controls/controls.h"

namespace kvx {

struct BoardState {
  Grid BoxValue;                         // the digit of each box, 0 for a blank box
  BoxArray<std::uint16_t> BoxChoices{};  // the choices of each blank box as a digit set; 0 for a filled box
  BoxArray<int> BoxGiven{};              // > 0 for a given box
  BoxArray<int> BoxAnswer{};             // the answer digit of each box, 0 where none is known
  int AnswersMissing = 0;
  Colour BoxColour = colour::Cyan;
  int ActiveBox = 1;
  int ActiveChoiceBox = 1;
  int ChoicesShown = 0;
  int BlankCount = 0;
  int UnusedCount = 0;
  Numbered<int, 9> DigitOrder{};
  int BlanksPatternNo = 0;
  BoxArray<std::string> StartGrid;
  int PuzzleFileLoaded = 0;
  std::string IntAnswersFileName;
  std::string KeyDigit;  // the last digit key accepted, "" for the key 0

  // Step mode and the search's two flags: the board's own handlers (a new game, clearing the board, the
  // window's Load) switch them, so they live beside the board rather than inside the solver.
  int InStepMode = 0;
  bool StepReleased = false;
  int StepCount = 0;
  int PermMode = 0;
  int PermGiven = 0;
  // Problems found by the answers validation of a load, or repeated digits found by the search's check.
  int ConflictCount = 0;

  // BlankCount: the blank boxes; UnusedCount: the boxes whose choices text is not empty.
  void CountBlanks() {
    BlankCount = BoxValue.BlankCount();
    UnusedCount = 0;
    for (int b = 1; b <= topo::kBoxes; ++b) UnusedCount += BoxChoices[b] != 0 ? 1 : 0;
  }

  std::string ChoicesText(int box) const { return DigitSetText(BoxChoices[box]); }

  friend bool operator==(const BoardState&, const BoardState&) = default;
};

}  // namespace kvx

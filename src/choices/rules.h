// rules.h: the four single-placement rules, with the step-mode display and pause.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/sudoku_main.h"
#include "choices/assessment.h"
#include "platform/platform.h"

namespace kvx {

// Thrown out of a step pause when the paused solve has been abandoned by another action.
struct SolveAbandoned {};

// The solves under way, innermost last: a step pause lets other clicks in, and one of them may start a solve
// of its own. An action that changes the board abandons every solve under way; the pause of an abandoned
// solve then ends by throwing SolveAbandoned.
class SolvesUnderWay {
 public:
  void Enter() { abandoned_.push_back(false); }
  void Leave() { abandoned_.pop_back(); }
  // True while a solve that has not been abandoned is under way (it can only be waiting at a pause).
  bool Paused() const;
  void AbandonAll();
  bool InnermostAbandoned() const { return !abandoned_.empty() && abandoned_.back(); }

 private:
  std::vector<bool> abandoned_;
};

class Rules {
 public:
  Rules(BoardState& board, SudokuMain& main, Platform& platform, Choices& choices)
      : board_(board), main_(main), platform_(platform), choices_(choices) {}

  void SingleAvailable();
  void OnlySingleForSquare();
  void OnlySingleForColumn();
  void OnlySingleForRow();
  void TrackPlacement();
  // The step pause: yields to the window until Step is pressed. Throws SolveAbandoned once the solve that
  // waits has been abandoned.
  void WaitForStep();
  void SquareFirstBox();

  SolvesUnderWay Solves;
  // 1 when the rule run last placed a digit.
  int ProgressFlag = 0;
  int CurrentSquare = 0;
  std::string TrackRuleText;
  int TrackDigit = 0;
  int TrackBox = 0;
  // Set whenever a rule writes a digit into the puzzle grid's captions, so a search can undo what a perm
  // showed; the solver clears it.
  bool CaptionsWritten = false;

 private:
  // The digits that only one box of the unit can take.
  std::uint16_t ScanUnit(const std::array<std::uint8_t, 9>& boxes) const;
  // The box of the unit whose choices hold the digit; 0 when none does.
  int BoxOf(int digit, const std::array<std::uint8_t, 9>& boxes) const;
  // The column or row rule over the nine units from firstUnit on.
  void OnlySingleForLine(int firstUnit, const char* ruleText);
  // Shows the placement of digit d in box b: the caption under Show Choices, and in step mode the yellow
  // box, the caption of TrackIt and the pause.
  void ShowPlacement(const char* ruleText, int digit, int box, bool choicesBoxToo);

  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
  Choices& choices_;
};

}  // namespace kvx

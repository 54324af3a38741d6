// rules.h: the four single-placement rules and the rule loop as the window shows them: the digits in the
// puzzle grid under Show Choices, and in step mode the yellow box, the track line and the step pause. Which
// rule places what where is the rule engine's (rule_engine.h).
#pragma once

#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/sudoku_main.h"
#include "choices/assessment.h"
#include "choices/rule_engine.h"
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

  // One call of each rule, from the choices the last assessment left; ProgressFlag says whether it placed.
  void SingleAvailable() { Run(Rule::SingleAvailable); }
  void OnlySingleForSquare() { Run(Rule::OnlySingleForSquare); }
  void OnlySingleForColumn() { Run(Rule::OnlySingleForColumn); }
  void OnlySingleForRow() { Run(Rule::OnlySingleForRow); }
  // The rule loop of a solve, shown as it runs; the choices grid shows the last pass's choices once it ends.
  void RuleLoop(int& stallCount);
  void TrackPlacement();
  // The step pause: yields to the window until Step is pressed. Throws SolveAbandoned once the solve that
  // waits has been abandoned.
  void WaitForStep();
  void SquareFirstBox();

  // What the rule engine tells its display: a pass has assessed the board, a rule places a digit.
  void PassAssessed() {
    // The grid keeps its blanks counted; the boxes with choices are counted where the loop ends.
    board_.BlankCount = board_.BoxValue.BlankCount();
    choices_.DeferShow();
  }
  void ShowPlacement(Rule rule, const Placement& placement) {
    // Outside step mode and Show Choices only the square rule's boxes are repainted.
    if (board_.ChoicesShown == 1 || board_.InStepMode == 1 || rule == Rule::OnlySingleForSquare)
      Show(rule, placement);
  }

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
  void Run(Rule rule);
  void Show(Rule rule, const Placement& placement);

  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
  Choices& choices_;
};

}  // namespace kvx

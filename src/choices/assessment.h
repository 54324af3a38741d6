// assessment.h: the choices of every blank box, worked out afresh from the board, and their display in the
// right-hand grid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/sudoku_main.h"
#include "choices/rule_engine.h"

namespace kvx {

// The box being assessed or located, and its row and column.
struct LocateState {
  int CurrentBox = 0;
  int CurrentRow = 0;
  int CurrentColumn = 0;
};

// The 30-character assessment record of a blank box: "2   BSq 05  0 0 3 0 0 0 7 0 0 " for box 5 with 3 and 7.
std::string AssessmentRecord(int box, std::uint16_t digitsLeft);

class Choices {
 public:
  Choices(BoardState& board, SudokuMain& main)
      : board_(board), main_(main), engine_(board.BoxValue, board.BoxChoices) {}

  // Rewrites all 81 BoxChoices from BoxValue alone; touches no control.
  void FirstAssessment();
  // Every box's choices as its tool tip, and as its text while Show Choices is in force.
  void ShowAvailable();
  // The rule loop assesses after every placement, thousands of times in a search, and nobody sees the
  // display before the loop stops or pauses: it owes the display until then, and shows it there.
  void DeferShow() { showOwed_ = true; }
  void ShowOwed() {
    if (showOwed_) ShowAvailable();
  }
  // What follows every change of the board outside the search: the assessment, then its display.
  void AssessAndShow() {
    FirstAssessment();
    ShowAvailable();
  }
  // Show Choices: assess, show every box's choices in the right-hand grid, and keep showing them.
  void Workings_Click();
  // Hide Extras: empty the right-hand grid, paint both grids in the box colour, stop showing choices.
  void HideChoices_Click();
  // Sets CurrentRow and CurrentColumn from CurrentBox when it is a box number.
  void LocateBox();

  // The records of the last assessment, one per blank box in box order, built on demand.
  std::vector<std::string> AssessmentRecords() const;
  int AssessmentCount() const;

  // The assessment and the rules over the board's grid and choices, which the rule loop runs.
  RuleEngine& Engine() { return engine_; }

  LocateState locate;

 private:
  BoardState& board_;
  SudokuMain& main_;
  RuleEngine engine_;
  // The digit set each box of the choices grid shows as its tool tip; none at first.
  static constexpr std::uint16_t kNoTip = 0xFFFF;
  BoxArray<std::uint16_t> tipsShown_ = [] {
    BoxArray<std::uint16_t> none;
    none.fill(kNoTip);
    return none;
  }();
  bool showOwed_ = false;
};

}  // namespace kvx

// sudoku_main.h: the main window SudokuMain: the puzzle grid, the choices grid, the status labels and the
// two rows of buttons, each where the window's layout puts it.
#pragma once

#include <array>
#include <memory>

#include "board/board_state.h"
#include "controls/controls.h"

namespace kvx {

class SudokuMain : public Window {
 public:
  static constexpr const char* kCaption = "KVX Sudoku 29MAR06";

  SudokuMain();

  // The two grids, indexed 1..81 (index 0 is empty).
  Numbered<std::unique_ptr<Label>, topo::kBoxes> H1Boxes;
  Numbered<std::unique_ptr<TextBox>, topo::kBoxes> H3Boxes;
  Label& H1(int box) { return *H1Boxes[box]; }
  const Label& H1(int box) const { return *H1Boxes[box]; }
  TextBox& H3(int box) { return *H3Boxes[box]; }
  const TextBox& H3(int box) const { return *H3Boxes[box]; }
  // The eight lines framing each grid: 1..8 the puzzle grid, 9..16 the choices grid.
  Numbered<std::unique_ptr<Line>, 16> Lines;

  Label Label2{*this, "Label2"};
  Label SelectedFile{*this, "SelectedFile"};
  Label Label1{*this, "Label1"};
  Label Label4{*this, "Label4"};
  Label Label12{*this, "Label12"};
  Label Label6{*this, "Label6"};
  Label Label13{*this, "Label13"};
  Label Label3A{*this, "Label3A"};
  Label Label3{*this, "Label3"};
  Label Label3B{*this, "Label3B"};
  Label Label8{*this, "Label8"};
  Label Label7{*this, "Label7"};
  Label Label5{*this, "Label5"};
  Label Label10{*this, "Label10"};
  Label Label11{*this, "Label11"};
  Label Label14{*this, "Label14"};
  Label Label9{*this, "Label9"};
  Label BlanksPattern{*this, "BlanksPattern"};
  Label TrackIt{*this, "TrackIt"};
  // The words of a solve that ended with blank boxes and no possible solution: whether the puzzle has none,
  // one or more. Laid over the top line, after it, so it is drawn above the step mode's track line.
  Label Outcome{*this, "Outcome"};

  CommandButton CheckResults{*this, "CheckResults"};
  CommandButton Solvit{*this, "Solvit"};
  CommandButton ShowBoxNos{*this, "ShowBoxNos"};
  CommandButton Workings{*this, "Workings"};
  CommandButton ClearBoxCol{*this, "ClearBoxCol"};
  CommandButton StepIt{*this, "StepIt"};
  CommandButton StepMode{*this, "StepMode"};
  CommandButton Notes{*this, "Notes"};
  CommandButton Command1{*this, "Command1"};
  CheckBox RndBlanks{*this, "RndBlanks"};
  CheckBox Check1{*this, "Check1"};
  CommandButton EditPuzzle{*this, "EditPuzzle"};
  CommandButton SudokuDirectory{*this, "SudokuDirectory"};
  CommandButton Answers{*this, "Answers"};
  CommandButton AlternateColour{*this, "AlternateColour"};
  CommandButton HideChoices{*this, "HideChoices"};
  CommandButton ShowRecords{*this, "ShowRecords"};
  TextBox Text1{*this, "Text1"};
  CommandButton PermsOption{*this, "PermsOption"};
  CommandButton ViewIntAns{*this, "ViewIntAns"};
  CommandButton Rules{*this, "Rules"};
};

}  // namespace kvx

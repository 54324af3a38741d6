// digit_entry.cpp: selecting boxes, keying digits into the active box, and the completion of a game by hand.
#include "play/digit_entry.h"

#include <string>

#include "choices/assessment.h"
#include "puzzlefiles/answers_files.h"

namespace kvx {

void DigitEntry::H1_Click(int box) {
  if (board_.BoxGiven[box] > 0) return;
  main_.Label12.SetVisible(false);
  main_.H1(board_.ActiveBox).SetBackColour(board_.BoxColour);
  // A running solve may have hidden Set New Game; digits are keyed on it, so it must be there to take them.
  main_.Command1.SetVisible(true);
  main_.Command1.SetFocus();
  board_.ActiveBox = box;
  main_.H1(box).SetBackColour(colour::Yellow);
}

void DigitEntry::MoveSelection(int rows, int columns) {
  int row = topo::RowOf(board_.ActiveBox);
  int column = topo::ColumnOf(board_.ActiveBox);
  for (;;) {
    row += rows;
    column += columns;
    if (row < 1 || row > 9 || column < 1 || column > 9) return;
    const int box = topo::BoxAt(row, column);
    if (board_.BoxGiven[box] == 0) {
      H1_Click(box);
      return;
    }
  }
}

void DigitEntry::H3_Click(int box) {
  main_.H3(board_.ActiveChoiceBox).SetBackColour(colour::Cyan);
  board_.ActiveChoiceBox = box;
  main_.H3(box).SetBackColour(colour::White);
}

void DigitEntry::Command1_KeyPress(int& keyAscii) {
  if (keyAscii < '0' || keyAscii > '9') {
    main_.Command1.SetFocus();
    return;
  }
  board_.KeyDigit = keyAscii == '0' ? std::string() : std::string(1, static_cast<char>(keyAscii));
  board_.PuzzleFileLoaded = 0;
  // A refused box (a given) still gets the assessment, the count and possibly the completion.
  PlaceKeyDigit();
  choices_.AssessAndShow();
  CountBlanks();
  if (board_.BlankCount == 0) CompletionStep();
}

void DigitEntry::PlaceKeyDigit() {
  Label& box = main_.H1(board_.ActiveBox);
  // Givens are told apart here by their blue digits, which the loader and the generator set with BoxGiven.
  if (box.ForeColour() == colour::Blue) return;
  board_.BoxValue.Set(board_.ActiveBox, board_.KeyDigit.empty() ? 0 : board_.KeyDigit[0] - '0');
  box.SetCaption(board_.KeyDigit);
  box.SetBackColour(board_.BoxColour);
  if (main_.Check1.Value() == 1) {
    // A comparison of texts: an empty box never matches its answer digit.
    const bool right = box.Caption() == std::to_string(board_.BoxAnswer[board_.ActiveBox]);
    box.SetBackColour(right ? colour::Green : colour::Red);
  }
}

void DigitEntry::CountBlanks() {
  board_.CountBlanks();
}

void DigitEntry::PlaceKeyDigitAgain() {
  const int before = board_.BoxValue[board_.ActiveBox];
  PlaceKeyDigit();
  // Re-applying the last digit may fill or empty the box; the choices shown must then match the board.
  if (board_.BoxValue[board_.ActiveBox] != before) choices_.AssessAndShow();
}

void DigitEntry::Check1_Click() {
  ops_.ClearColours();
  PlaceKeyDigitAgain();
  main_.Command1.SetFocus();
}

void DigitEntry::Check1_MouseUp() {
  if (main_.Check1.Value() == 0) {
    ops_.ClearColours();
    PlaceKeyDigitAgain();
  }
  main_.Command1.SetFocus();
}

void DigitEntry::CompletionStep() {
  main_.Label6.SetVisible(true);
  // Label11 shows the end time of the last automatic solve of this file, whatever it holds.
  if (!files_.SelectedPuzzlePath.empty()) main_.Label11.SetVisible(true);
  answers_.WriteAnswersFile(true);
}

}  // namespace kvx

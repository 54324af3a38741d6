// checking.cpp: comparing the board with its answers, and showing the answers in the choices grid.
#include "play/checking.h"

#include <string>

namespace kvx {

void Checking::CheckResults_Click() {
  if (board_.AnswersMissing == 1) {
    platform_.Beep();
    platform_.ShowMessage("No answers supplied to check!", MessageKind::Warning);
    return;
  }
  int wrong = 0;
  int blanks = 0;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    Label& box = main_.H1(b);
    // Captions against answer digits as texts, so a box a file left without an answer is always flagged.
    if (box.Caption() == std::to_string(board_.BoxAnswer[b])) continue;
    box.SetBackColour(colour::Blue);
    if (box.Caption().empty()) {
      ++blanks;
    } else {
      ++wrong;
    }
  }
  if (wrong == 0 && blanks == 0) {
    main_.Label4.SetVisible(true);
  } else if (wrong == 0) {
    main_.Label12.SetVisible(true);
  }
}

void Checking::Answers_Click() {
  if (board_.AnswersMissing == 0) {
    for (int b = 1; b <= topo::kBoxes; ++b) {
      main_.H3(b).SetText(std::to_string(board_.BoxAnswer[b]));
    }
  } else {
    platform_.Beep();
    platform_.ShowMessage("No answers supplied", MessageKind::Warning);
  }
  // During a solve Set New Game is hidden and cannot take the focus.
  if (main_.Command1.Visible()) main_.Command1.SetFocus();
}

}  // namespace kvx

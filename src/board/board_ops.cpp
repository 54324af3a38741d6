// board_ops.cpp: clearing the board, box numbers, the box colour and clearing highlights.
#include "board/board_ops.h"

#include <initializer_list>
#include <string>

namespace kvx {

void BoardOps::ClearBoard() {
  board_.StepCount = 0;
  board_.InStepMode = 0;
  main_.StepMode.SetCaption("Start Step Mode");
  main_.StepMode.SetBackColour(colour::Green);
  board_.AnswersMissing = 0;
  for (Control* c : std::initializer_list<Control*>{
           &main_.Label1, &main_.Label4, &main_.Label6, &main_.Label7, &main_.Label8, &main_.Label10,
           &main_.Label11, &main_.Label12, &main_.StepIt, &main_.TrackIt, &main_.Outcome}) {
    c->SetVisible(false);
  }
  for (int b = 1; b <= topo::kBoxes; ++b) {
    main_.H1(b).SetBackColour(board_.BoxColour);
    main_.H3(b).SetBackColour(board_.BoxColour);
    board_.BoxValue.Set(b, 0);
    main_.H1(b).SetCaption("");
    main_.H3(b).SetText("");
    board_.BoxChoices[b] = 0;
  }
}

void BoardOps::ShowBoxNos_Click() {
  for (int b = 1; b <= topo::kBoxes; ++b) main_.H3(b).SetText(std::to_string(b));
}

void BoardOps::AlternateColour_Click() {
  // Only the first two puzzle boxes decide the direction, whatever highlights the rest carry.
  const bool bothWhite =
      main_.H1(1).BackColour() == colour::White && main_.H1(2).BackColour() == colour::White;
  board_.BoxColour = bothWhite ? colour::Cyan : colour::White;
  PaintAllBoxes();
}

void BoardOps::PaintAllBoxes() {
  for (int b = 1; b <= topo::kBoxes; ++b) {
    main_.H1(b).SetBackColour(board_.BoxColour);
    main_.H3(b).SetBackColour(board_.BoxColour);
  }
}

void BoardOps::ClearColours() {
  PaintAllBoxes();
  if (main_.Command1.Visible()) main_.Command1.SetFocus();
}

}  // namespace kvx

// board_undo.cpp: the steps of the board's history, and putting a board back with its choices.
#include "play/board_undo.h"

#include "choices/assessment.h"

namespace kvx {

void BoardUndo::BeginStep() {
  if (!kept_) return;
  for (std::optional<BoardSnapshot>& step : open_) {
    if (step) Close(*step);
    step.reset();
  }
  open_.push_back(TakeSnapshot(board_, main_, files_));
}

void BoardUndo::EndStep() {
  if (!kept_ || open_.empty()) return;
  if (open_.back()) Close(*open_.back());
  open_.pop_back();
}

void BoardUndo::Close(const BoardSnapshot& before) {
  if (!before.SameBoard(TakeSnapshot(board_, main_, files_))) history_.Push(before);
}

void BoardUndo::Undo() {
  if (!open_.empty()) return;
  if (std::optional<BoardSnapshot> back = history_.Undo(TakeSnapshot(board_, main_, files_))) Show(*back);
}

void BoardUndo::Redo() {
  if (!open_.empty()) return;
  if (std::optional<BoardSnapshot> again = history_.Redo(TakeSnapshot(board_, main_, files_))) Show(*again);
}

void BoardUndo::Show(const BoardSnapshot& snapshot) {
  PutBack(snapshot, board_, main_, files_);
  // The choices as the handler that left this board showed them.
  choices_.ShowAvailable();
  board_.CountBlanks();
  if (main_.Command1.Visible()) main_.Command1.SetFocus();
}

}  // namespace kvx

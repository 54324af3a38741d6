// board_history.cpp: snapshots of the board and the bounded list of steps to undo and redo.
#include "board/board_history.h"

#include <utility>

namespace kvx {

bool BoardSnapshot::SameBoard(const BoardSnapshot& o) const {
  return values == o.values && choices == o.choices && given == o.given && answer == o.answer &&
         captions == o.captions && fore == o.fore && answersMissing == o.answersMissing &&
         puzzleFileLoaded == o.puzzleFileLoaded && allDone == o.allDone && outcome == o.outcome &&
         digitOrder == o.digitOrder && blanksPatternNo == o.blanksPatternNo && startGrid == o.startGrid &&
         selectedPuzzlePath == o.selectedPuzzlePath && selectedFileName == o.selectedFileName &&
         selectedFileCaption == o.selectedFileCaption;
}

BoardSnapshot TakeSnapshot(const BoardState& board, const SudokuMain& main, const FileSelectionState& files) {
  BoardSnapshot s;
  s.values = board.BoxValue;
  s.choices = board.BoxChoices;
  s.given = board.BoxGiven;
  s.answer = board.BoxAnswer;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const Label& box = *main.H1Boxes[b];
    s.captions[b] = box.Caption();
    s.back[b] = box.BackColour();
    s.fore[b] = box.ForeColour();
  }
  s.answersMissing = board.AnswersMissing;
  s.activeBox = board.ActiveBox;
  s.puzzleFileLoaded = board.PuzzleFileLoaded;
  s.allDone = main.Label6.Visible();
  if (main.Outcome.Visible()) s.outcome = main.Outcome.Caption();
  s.digitOrder = board.DigitOrder;
  s.blanksPatternNo = board.BlanksPatternNo;
  s.startGrid = board.StartGrid;
  s.selectedPuzzlePath = files.SelectedPuzzlePath;
  s.selectedFileName = files.SelectedFileName;
  s.selectedFileCaption = main.SelectedFile.Caption();
  return s;
}

void PutBack(const BoardSnapshot& s, BoardState& board, SudokuMain& main, FileSelectionState& files) {
  board.BoxValue = s.values;
  board.BoxChoices = s.choices;
  board.BoxGiven = s.given;
  board.BoxAnswer = s.answer;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    Label& box = main.H1(b);
    box.SetCaption(s.captions[b]);
    box.SetBackColour(s.back[b].value_or(board.BoxColour));
    box.SetForeColour(s.fore[b]);
  }
  board.AnswersMissing = s.answersMissing;
  board.ActiveBox = s.activeBox;
  board.PuzzleFileLoaded = s.puzzleFileLoaded;
  main.Label6.SetVisible(s.allDone);
  main.Outcome.SetCaption(s.outcome);
  main.Outcome.SetVisible(!s.outcome.empty());
  board.DigitOrder = s.digitOrder;
  board.BlanksPatternNo = s.blanksPatternNo;
  board.StartGrid = s.startGrid;
  files.SelectedPuzzlePath = s.selectedPuzzlePath;
  files.SelectedFileName = s.selectedFileName;
  main.SelectedFile.SetCaption(s.selectedFileCaption);
}

void BoardHistory::Push(BoardSnapshot before) {
  undo_.push_back(std::move(before));
  if (undo_.size() > kLimit) undo_.pop_front();
  redo_.clear();
}

std::optional<BoardSnapshot> BoardHistory::Undo(BoardSnapshot now) {
  if (undo_.empty()) return std::nullopt;
  BoardSnapshot back = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(std::move(now));
  return back;
}

std::optional<BoardSnapshot> BoardHistory::Redo(BoardSnapshot now) {
  if (redo_.empty()) return std::nullopt;
  BoardSnapshot again = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(std::move(now));
  return again;
}

void BoardHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace kvx

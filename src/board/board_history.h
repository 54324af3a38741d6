// board_history.h: the board as a person saw it, kept before each change to it, so that Ctrl+Z can put it
// back and Ctrl+Y bring the change again.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/file_selection.h"
#include "board/sudoku_main.h"

namespace kvx {

// What the puzzle grid shows and what stands behind it: the digits and their captions, the givens and their
// answers, the game or file they came from, the selected box and its colours, and the words of the finish.
// The choices are kept as the handlers left them (DIR leaves an emptied board with none), to be shown again.
struct BoardSnapshot {
  Grid values;
  BoxArray<std::uint16_t> choices{};
  BoxArray<int> given{};
  BoxArray<int> answer{};
  BoxArray<std::string> captions;
  BoxArray<std::optional<Colour>> back{};
  BoxArray<Colour> fore{};
  int answersMissing = 0;
  int activeBox = 1;
  int puzzleFileLoaded = 0;
  bool allDone = false;
  std::string outcome;  // the words of an unsolved finish while they are shown, "" when none
  // The internal game's making, which names its answers file.
  Numbered<int, 9> digitOrder{};
  int blanksPatternNo = 0;
  BoxArray<std::string> startGrid;
  // The puzzle file the board holds, "" for an internal game.
  std::string selectedPuzzlePath;
  std::string selectedFileName;
  std::string selectedFileCaption;

  // The same board, whatever box is selected and however the boxes are coloured: a change worth a step.
  bool SameBoard(const BoardSnapshot& other) const;
};

BoardSnapshot TakeSnapshot(const BoardState& board, const SudokuMain& main, const FileSelectionState& files);
// Puts the board back as the snapshot saw it; its choices are left to be shown.
void PutBack(const BoardSnapshot& snapshot, BoardState& board, SudokuMain& main, FileSelectionState& files);

// The steps that can be undone, the oldest dropped past the limit, and those undone that can be brought
// again until a new change is made.
class BoardHistory {
 public:
  static constexpr std::size_t kLimit = 1000;

  // A change was made to the board that `before` shows: it can be undone, and nothing undone can be redone.
  void Push(BoardSnapshot before);
  // The board to show in place of `now`, which can be redone; nothing when no step is left.
  std::optional<BoardSnapshot> Undo(BoardSnapshot now);
  std::optional<BoardSnapshot> Redo(BoardSnapshot now);
  std::size_t UndoSteps() const { return undo_.size(); }
  std::size_t RedoSteps() const { return redo_.size(); }
  void Clear();

 private:
  std::deque<BoardSnapshot> undo_;
  std::vector<BoardSnapshot> redo_;
};

}  // namespace kvx

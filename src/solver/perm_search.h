// perm_search.h: the permutation search over the two-choice boxes where the rules stall, as the window shows
// it and the files record it: starting it, with SudokuStatus.txt, the records' header and the question
// above 16 perms; the perm labels; recording every perm that reaches the rules; moving on to the next. Which
// perms there are, their digits and their conflicts are the enumerator's (perm_enumerator.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/file_selection.h"
#include "board/sudoku_main.h"
#include "messages/error_window.h"
#include "platform/platform.h"
#include "solver/perm_enumerator.h"
#include "solver/records_file.h"
#include "solver/solve_state.h"

namespace kvx {

class Choices;
class Rules;

class PermSearch {
 public:
  PermSearch(BoardState& board, SudokuMain& main, Platform& platform, Choices& choices, Rules& rules,
             FileSelectionState& files, ErrorState& errors);

  // A solve begins: no search has run in it yet.
  void Reset();
  // As the program starts: no search has run at all.
  void StartAfresh();
  // At the stall: keeps the grid and its captions, writes SudokuStatus.txt and the records' header and box
  // pairs, and above 16 perms asks whether to go on. False when the person said No: the records are closed
  // and the solve ends there.
  bool Start();
  void PermToBinary();
  // Puts the digits of the perm in PermBinary into their boxes, then checks rows and columns for repeats.
  // True when a digit was placed.
  bool ApplyPerm();
  // ApplyPerm on the grid the search started from, as the next perm of the search is applied.
  bool ApplyNextPerm();
  void CheckLogicConflict();
  // The grid the search started from, with no choices worked out.
  void RestoreGrid();
  // Puts the captions of the puzzle grid back as the search last showed them, where the rules changed them.
  void RestoreCaptions();
  // Records the perm just run, at its stall point.
  void RecordPerm();
  // Moves on to the next perm that passes the conflict check and applies it. False when every perm has been
  // tried, or the one keyed perm has run.
  bool AdvancePerm();
  // Runs the perm keyed into the Perm value box on the loaded puzzle, with the pairs of its perm list.
  void ApplyKeyedPerm(const std::vector<DualBox>& pairs, long long value);
  // Before the finish: a last perm dropped by the conflict check leaves its digits in the board, assessed,
  // as applying it would have.
  void SettleDroppedPerm();
  // Writes what is buffered and closes the records file.
  void CloseRecords() { records_.Close(); }
  // After a failure or for an abandoned search: its records go, the last complete ones stay.
  void DropRecords();
  // What the search recorded: its box pairs and the summary of its records.
  const RecordsFile& Records() const { return records_; }

  PermState perm;

 private:
  // The steps of Start.
  void KeepStartingGrid();
  void WriteStatusFile();
  void WriteRecordsHead();
  // The question above 16 perms; false when declined. A keyed Perm value needs none.
  bool GoOn();
  void ShowPermLabels();

  void ShowPermNumber();

  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
  Choices& choices_;
  Rules& rules_;
  FileSelectionState& files_;
  ErrorState& errors_;

  RecordsFile records_;
  PermEnumerator perms_;
  // The search's total 2^n, the caption " of " + total, and the grid's captions to show between perms.
  long long permTotal_ = 1;
  std::string ofTotalCaption_;
  BoxArray<std::string> shownCaptions_;
  // A perm dropped by the conflict check without touching the board: the board is brought to the state the
  // literal steps leave (its digits in, assessed) only if nothing else follows it.
  long long droppedPerm_ = -1;
  bool lastTriedDropped_ = false;
};

}  // namespace kvx

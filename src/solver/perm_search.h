// perm_search.h: the permutation search over the two-choice boxes where the rules stall, as the window shows
// it and the files record it: SudokuStatus.txt, the records' header and the question above 16 perms as it
// starts; the perm labels; a record of every perm that reaches the rules; the captions of each possible
// solution. The loop itself, and the figures it leaves, are the method's (perm_run.h); this is what it
// shows.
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
#include "solver/perm_run.h"
#include "solver/records_file.h"
#include "solver/solve_state.h"

namespace kvx {

class Choices;
class Rules;

class PermSearch {
 public:
  PermSearch(BoardState& board, SudokuMain& main, Platform& platform, Choices& choices, Rules& rules,
             FileSelectionState& files, ErrorState& errors);

  // Solve It's rule loop and search from the board as it stands, shown and recorded as they run; a keyed
  // Perm value (PermGiven) runs that perm alone. False when the person declined a long search: the records
  // are closed and the solve ends there.
  bool Solve(int& stallCount);
  // The grid the search started from, with no choices worked out.
  void RestoreGrid() { run_.RestoreGrid(); }
  // Puts the captions of the puzzle grid back as the search last showed them, where the rules changed them.
  void RestoreCaptions();
  // Runs the perm keyed into the Perm value box on the loaded puzzle, with the pairs of its perm list.
  void ApplyKeyedPerm(const std::vector<DualBox>& pairs, long long value);
  // Before the finish: a last perm dropped by the conflict check leaves its digits in the board, assessed,
  // as applying it would have.
  void SettleDroppedPerm();
  // Writes what is buffered and closes the records file.
  void CloseRecords() { records_.Close(); }
  // After a failure or for an abandoned search: its records go, the last complete ones stay.
  void DropRecords();
  // As DIR opens its window: the digits of the last search's two-choice boxes are forgotten, the boxes kept.
  void ForgetPairDigits();
  // What the search recorded: its box pairs and the summary of its records.
  const RecordsFile& Records() const { return records_; }

  // What the loop of Solve tells its display (perm_run.h names each).
  Rules& RuleDisplay() { return rules_; }
  void RulesStalled(int blanks, int unused);
  void SearchStarting();
  void DualBoxesFound(int found);
  bool GoOnWithLongSearch(long long total);
  void SearchDeclined();
  void SearchStarted();
  void PermApplied() { CountConflicts(); }
  void PermRecorded(const PermOutcome& outcome);
  void GridRestored() { RestoreCaptions(); }
  void PermReached();

  PermState perm;

 private:
  // The repeats the search's check finds in the board.
  void CountConflicts();
  void ShowPermNumber();

  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
  Choices& choices_;
  Rules& rules_;
  FileSelectionState& files_;
  ErrorState& errors_;

  RecordsFile records_;
  PermRun run_;
  // The caption " of " + the search's total, and the grid's captions to show between perms.
  std::string ofTotalCaption_;
  BoxArray<std::string> shownCaptions_;
};

}  // namespace kvx

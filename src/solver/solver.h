// solver.h: Solve It, step mode and the Perm value entry; the rule loop, the stall point and the finish.
#pragma once

#include "board/board_ops.h"
#include "board/board_state.h"
#include "board/sudoku_main.h"
#include "choices/assessment.h"
#include "choices/rules.h"
#include "filewindow/file_selection.h"
#include "messages/error_window.h"
#include "platform/platform.h"
#include "puzzlefiles/puzzle_files.h"
#include "solver/answers_files.h"

namespace kvx {

class Solver {
 public:
  Solver(BoardState& board, SudokuMain& main, Platform& platform, BoardOps& ops, Choices& choices, Rules& rules,
         PuzzleFiles& puzzles, AnswersFiles& answers, FileSelectionState& files, ErrorState& errors,
         ErrorWindow& errorWindow)
      : board_(board),
        main_(main),
        platform_(platform),
        ops_(ops),
        choices_(choices),
        rules_(rules),
        puzzles_(puzzles),
        answers_(answers),
        files_(files),
        errors_(errors),
        errorWindow_(errorWindow) {}

  void Solvit_Click();
  void StepMode_Click();
  void StepIt_Click();
  void AutoSolve();
  // The Perm value box: Enter runs the keyed perm.
  void Text1_KeyPress(int& keyAscii);

  // True while a solve waits at a step pause.
  bool Paused() const;
  // Ends a paused solve before another action changes the board: its pause ends, it places nothing more,
  // writes no file, and the controls Solve It hid come back.
  void AbandonPaused();

 private:
  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
  BoardOps& ops_;
  Choices& choices_;
  Rules& rules_;
  PuzzleFiles& puzzles_;
  AnswersFiles& answers_;
  FileSelectionState& files_;
  ErrorState& errors_;
  ErrorWindow& errorWindow_;
};

}  // namespace kvx

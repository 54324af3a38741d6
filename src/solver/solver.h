// solver.h: Solve It, step mode and the Perm value entry: the rule loop, the stall point where the
// permutation search takes over, and the finish with its questions and files.
#pragma once

#include <string>
#include <vector>

#include "board/board_ops.h"
#include "board/board_state.h"
#include "board/file_selection.h"
#include "board/sudoku_main.h"
#include "messages/error_window.h"
#include "platform/platform.h"
#include "solver/perm_search.h"
#include "solver/solve_state.h"

namespace kvx {

class AnswersFiles;
class Choices;
class PuzzleFiles;
class Rules;

// Every file a solve of the puzzle file may write, the history aside: SudokuStatus.txt, the records, the
// summary, the perm lists of the puzzle and of its grid copy and the answers file in the current folder, and
// the grid copy beside the puzzle. The path is as the file window chose it, the name as the file list shows
// it.
std::vector<std::string> FilesASolveWrites(const std::string& puzzlePath, const std::string& fileName);

class Solver {
 public:
  Solver(BoardState& board, SudokuMain& main, Platform& platform, BoardOps& ops, Choices& choices,
         Rules& rules, PermSearch& search, PuzzleFiles& puzzles, AnswersFiles& answers,
         FileSelectionState& files, ErrorState& errors, ErrorWindow& errorWindow);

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

  // Assesses and runs the four rules until they stall (the first stall of a solve gets one more pass) or no
  // box is blank; returns at the stall point. Public for the benchmarks, which time it alone.
  void RuleLoop();

  SolveState solve;

 private:
  void Finish();
  // What Solve It hid comes back, and the focus goes to Set New Game.
  void ShowSolveItControls();
  // The grid copy question and files; false when the solve ends there.
  bool OfferGridCopy();
  void WriteGridCopy(const std::string& copyPath);
  void WritePermLists(const std::string& copyPath);
  void OfferSummary();
  // The grid filled neither by the rules nor as a possible solution: says in the window why, by how many
  // solutions the puzzle has.
  void TellUnsolved();
  // A puzzle file's givens repeat a digit or have no solution: told, and the rules do not run.
  bool GivensRefused();
  void ReportFailure(const RunTimeError& error);

  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
  BoardOps& ops_;
  Choices& choices_;
  Rules& rules_;
  PermSearch& search_;
  PuzzleFiles& puzzles_;
  AnswersFiles& answers_;
  FileSelectionState& files_;
  ErrorState& errors_;
  ErrorWindow& errorWindow_;
};

}  // namespace kvx

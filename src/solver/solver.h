// solver.h: Solve It, step mode and the Perm value entry; the rule loop, the stall point, the permutation
// search and the finish.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
#include "solver/records_file.h"
#include "solver/solve_state.h"

namespace kvx {

inline constexpr const char* kStatusFileName = "SudokuStatus.txt";
inline constexpr const char* kRecordsFileName = "PermsSudoku.txt";
inline constexpr const char* kPermOptionsFileName = "PermOptions.txt";

// The path of the grid copy of a puzzle file: its last four characters replaced by "[2].txt", in lower case
// where the file system ignores case.
std::string GridCopyPath(const std::string& puzzlePath);
// The message text cut into the lines of PermOptions.txt: a piece per line feed, the carriage return after
// it dropped, a leading carriage return an empty line of its own, the text after the last line feed left out.
std::vector<std::string> PermOptionsLines(std::string_view message);

// The summary of possible solutions, built from the records file's lines after its first five.
class PermSummary {
 public:
  void Add(std::string_view recordLine);
  // The whole message, closing question included.
  std::string Message() const;

 private:
  std::string solutions_, others_;
};

class Solver {
 public:
  Solver(BoardState& board, SudokuMain& main, Platform& platform, BoardOps& ops, Choices& choices,
         Rules& rules, PuzzleFiles& puzzles, AnswersFiles& answers, FileSelectionState& files,
         ErrorState& errors, ErrorWindow& errorWindow);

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

  // The search's steps.
  void StartPerms();
  void PermToBinary();
  void ApplyPerm();
  void CheckLogicConflict();
  void RestoreGrid();

  SolveState solve;
  PermState perm;

 private:
  // Assesses and runs the four rules until they stall (the first stall of a solve gets one more pass) or no
  // box is blank; returns at the stall point.
  void RuleLoop();
  // Records the perm just run at the stall point.
  void RecordPerm();
  // Moves on to the next perm that passes the conflict check; false when every perm has been tried.
  bool AdvancePerm();
  // 0 when perm number p repeats no digit in a row or a column of the grid the search started from, else
  // the two-choice box (1..n) whose digit makes the first repeat.
  int PermConflictDepth(long long p) const;
  void Finish();
  // What Solve It hid comes back, and the focus goes to Set New Game.
  void ShowSolveItControls();
  // The grid copy question and files; false when the solve ends there.
  bool OfferGridCopy();
  void WriteGridCopy(const std::string& copyPath);
  void WritePermLists(const std::string& copyPath);
  void OfferSummary();
  void WriteStatusFile();
  void ShowPermNumber();
  // Puts the captions of the puzzle grid back as the search last showed them, where the rules changed them.
  void RestoreCaptions();
  bool GridIsSolution() const;
  void ReportFailure(const RunTimeError& error);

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

  RecordsFile records_;
  // One flag per solve under way, innermost last: true once it has been abandoned.
  std::vector<bool> active_;
  // The search's total 2^n, the caption " of " + total, and the grid's captions to show between perms.
  long long permTotal_ = 1;
  std::string ofTotalCaption_;
  BoxArray<std::string> shownCaptions_;
  // The rows and columns of the grid the search started from, and of each two-choice box.
  std::array<std::uint16_t, 9> baseRows_{}, baseColumns_{};
  bool baseConflicts_ = false;
  std::array<std::uint8_t, PermState::kMaxDualBoxes + 1> dualRow_{}, dualColumn_{};
  // A perm dropped by the conflict check without touching the board: the board is brought to the state the
  // literal steps leave (its digits in, assessed) only if nothing else follows it.
  long long droppedPerm_ = -1;
  bool lastTriedDropped_ = false;
  std::array<char, 24> numberBuffer_{};
  std::string recordLine_;
};

}  // namespace kvx

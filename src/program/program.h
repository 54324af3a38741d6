// program.h: Program, the composition root: it owns the state, the windows and every subsystem, and wires
// the controls' events to their handlers.
#pragma once

#include <functional>

#include "board/board_ops.h"
#include "board/board_state.h"
#include "board/file_selection.h"
#include "board/sudoku_main.h"
#include "choices/assessment.h"
#include "choices/rules.h"
#include "filewindow/file_window.h"
#include "filewindow/start_up.h"
#include "filewindow/sudoku_dir.h"
#include "messages/error_window.h"
#include "platform/platform.h"
#include "play/board_undo.h"
#include "play/checking.h"
#include "play/digit_entry.h"
#include "play/internal_game.h"
#include "puzzlefiles/answers_files.h"
#include "puzzlefiles/puzzle_files.h"
#include "solver/perm_search.h"
#include "solver/solver.h"
#include "viewers/result_viewers.h"
#include "viewers/rules_and_notes.h"

namespace kvx {

class Program {
 public:
  explicit Program(Platform& platform);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Whether the main window's Load deals the first internal game: a caller that opens a puzzle at once has
  // no use for one.
  enum class FirstGame { Deal, None };
  // The main window's Load event: the initial state and the first internal game.
  void Load(FirstGame game = FirstGame::Deal);
  // What follows the first game as the program starts: the first-run marker, the settings and the history,
  // the welcome of a first run, the file selection window's drive and folder.
  void StartUp();
  // Shows the main window as the program starts; an error window start-up showed stays in front of it.
  void ShowMainWindow();
  // The main window's Unload event: the program ends at once, also from inside a step pause.
  void Unload();

  // Every top-level window, for the binding.
  std::vector<Window*> Windows() { return {&main, &errorForm, &dirForm}; }

  Platform& platform;
  BoardState board;
  FileSelectionState files;
  ErrorState errors;

  SudokuMain main;
  SudokuShowError errorForm;
  SudokuDir dirForm;

  ErrorWindow errorWindow;
  BoardOps ops;
  Choices choices;
  Rules rules;
  PuzzleFiles puzzles;
  AnswersFiles answers;
  InternalGames games;
  DigitEntry digits;
  BoardUndo undo;
  Checking checking;
  PermSearch search;
  Solver solver;
  FileWindow fileWindow;
  kvx::StartUp startUp;
  ResultViewers viewers;
  RulesAndNotes help;

 private:
  void Wire();
  // Runs a handler as the event loop would: a failure nobody handled goes to the error window, and the
  // unwinding of an ended program or an abandoned solve stops here.
  std::function<void()> Guard(std::function<void()> handler);
  // As Guard, for handlers that first end a paused solve because they change the board or start a solve.
  std::function<void()> Abandoning(std::function<void()> handler);
  // Around a guarded handler that may change the board: what it changed is one step to undo.
  std::function<void()> Recorded(std::function<void()> handler);
  // The main window's keys beside the digits: the arrows, Delete and Backspace, undo and redo.
  void Main_KeyDown(int& keyCode, int shift);
  // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; true when the key was one of them.
  bool UndoKeys(int keyCode, int shift);
};

}  // namespace kvx

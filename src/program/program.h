// program.h: Program, the composition root: it owns the state, the windows and every subsystem, and wires
// the controls' events to their handlers. Outside it are seen only its three windows, whose controls are
// clicked as a person clicks them, its state to read, and the verbs of a run that nobody watches.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
#include "puzzlefiles/givens_check.h"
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

  // As a run that nobody watches (the solver tool) starts in place of StartUp: no steps are kept to undo,
  // the file selection window remembers folders on this drive, and the history is read if there is one.
  void KeepUndoSteps(bool kept);
  void StartOnDrive(const std::string& drive);
  void ReadHistoryIfThere();

  // DIR with the file selection window taken as prepared, so its lists are not read, then the file of that
  // name in that folder chosen as its double-click chooses it. True when the puzzle loaded whole.
  bool OpenPuzzle(const std::string& folder, const std::string& name);
  // The file at that full path selected as the file selection window's double-click selects it, without
  // the window's EXIT.
  void SelectPuzzleFile(const std::string& path, const std::string& name);
  // The load of the selected file that the double-click runs. True when the puzzle loaded whole.
  bool LoadSelectedPuzzle();
  // The givens on the board as a puzzle with no answers known: in blue, assessed and shown, as a load
  // leaves them, for a solve of a board that no file holds.
  void PutPuzzle(const Grid& givens);
  // Solve It on the loaded puzzle; with a perm, that text keyed into the Perm value box and Enter pressed.
  void SolveIt(const std::optional<std::string>& perm = std::nullopt);

  // What the last solve left.
  struct SolveFigures {
    bool solvedByRules = false;  // the rules alone filled the grid; nothing was searched
    int blanksAtStall = 0;       // blank boxes when the rules first stalled, 0 when they never did
    int twoChoiceBoxes = 0;
    long long permsTried = 0;  // perms that reached the rules
    long long solutions = 0;   // possible solutions the search recorded
    std::string grid;          // the puzzle grid as shown: 81 characters, "." for a box with no digit
    std::string outcome;       // why a grid with blanks and no possible solution was not solved, or ""
  };
  SolveFigures Figures() const;

  // Reports a failure as the handlers' failures are reported: the error window shows it.
  void ReportError(const RunTimeError& error);
  // The last failure the error window reported, if any.
  const std::optional<ErrorReport>& LastReport() const { return errorWindow_.LastReport(); }
  // What the last load of a puzzle left: whether it loaded whole, why not, and the check of its givens.
  bool LastLoadComplete() const { return puzzles_.LastLoadComplete(); }
  const std::string& LastRefusal() const { return puzzles_.LastRefusal(); }
  const GivensCheck& CheckedGivens() { return puzzles_.CheckedGivens(); }

  // The windows: the binding shows them, and tests click their controls as a person would.
  std::vector<Window*> Windows() { return {&main_, &errorForm_, &dirForm_}; }
  SudokuMain& Main() { return main_; }
  const SudokuMain& Main() const { return main_; }
  SudokuShowError& ErrorForm() { return errorForm_; }
  const SudokuShowError& ErrorForm() const { return errorForm_; }
  SudokuDir& DirForm() { return dirForm_; }
  const SudokuDir& DirForm() const { return dirForm_; }

  // The state, to read.
  const BoardState& Board() const { return board_; }
  const FileSelectionState& Files() const { return files_; }
  const ErrorState& Errors() const { return errors_; }
  const PermState& Perm() const { return search_.perm; }
  const SolveState& LastSolve() const { return solver_.solve; }
  const BoardHistory& UndoHistory() const { return undo_.History(); }
  // A solve is paused in step mode, waiting for Step.
  bool Paused() const { return solver_.Paused(); }

 private:
  // The tests and benchmarks of one part through a whole program reach inside through this, and only this.
  friend class ProgramProbe;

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

  Platform& platform_;
  BoardState board_;
  FileSelectionState files_;
  ErrorState errors_;

  SudokuMain main_;
  SudokuShowError errorForm_;
  SudokuDir dirForm_;

  ErrorWindow errorWindow_;
  BoardOps ops_;
  Choices choices_;
  Rules rules_;
  PuzzleFiles puzzles_;
  AnswersFiles answers_;
  InternalGames games_;
  DigitEntry digits_;
  BoardUndo undo_;
  Checking checking_;
  PermSearch search_;
  Solver solver_;
  FileWindow fileWindow_;
  kvx::StartUp startUp_;
  ResultViewers viewers_;
  RulesAndNotes help_;
};

}  // namespace kvx

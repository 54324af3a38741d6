// program.cpp: building the subsystems and wiring the controls' events.
#include "program/program.h"

#include <new>

#include "platform/errors.h"
#include "platform/paths.h"

namespace kvx {

Program::Program(Platform& p)
    : platform(p),
      errorWindow(errorForm, errors, p, main, dirForm, files.ChosenFilePath),
      ops(board, main),
      choices(board, main),
      rules(board, main, p, choices),
      puzzles(board, main, p, choices, files),
      answers(board, main, p, files, errors, errorWindow),
      games(board, main, p, ops, choices, files),
      digits(board, main, ops, choices, answers, files),
      undo(board, main, files, choices),
      checking(board, main, p),
      search(board, main, p, choices, rules, files, errors),
      solver(board, main, p, ops, choices, rules, search, puzzles, answers, files, errors, errorWindow),
      fileWindow(dirForm, main, board, files, p, ops, choices, puzzles, errors, errorWindow),
      startUp(dirForm, fileWindow, files, errors, errorWindow, p),
      viewers(board, main, p, errorWindow),
      help(p, errors, errorWindow) {
  // The file selection window's lists start where the program runs, before any handler is there to see it.
  const std::string here = platform.CurrentFolder();
  try {
    dirForm.Drive1.SetDrive(paths::RootOf(here));
    dirForm.Dir1.SetPath(here);
    dirForm.File1.SetPath(here);
  } catch (const RunTimeError&) {
    // A working folder that has gone leaves the lists empty; start-up sets them again.
  }
  Wire();
}

Program::~Program() {
  // The platform may outlive the program; an editor's failure after this has nobody to report to.
  platform.EditorFailed = nullptr;
}

std::function<void()> Program::Guard(std::function<void()> handler) {
  return [this, handler = std::move(handler)] {
    try {
      handler();
    } catch (const RunTimeError& error) {
      platform.Files().CloseAll();
      errorWindow.Report(error);
    } catch (const std::bad_alloc&) {
      // What was being written is dropped with its files, so nothing half made is left in place.
      platform.Files().CloseAll();
      errorWindow.Report(RunTimeError(err::OutOfMemory));
    } catch (const ProgramEnded&) {
    } catch (const SolveAbandoned&) {
    }
  };
}

std::function<void()> Program::Abandoning(std::function<void()> handler) {
  return Guard([this, handler = std::move(handler)] {
    solver.AbandonPaused();
    handler();
  });
}

std::function<void()> Program::Recorded(std::function<void()> handler) {
  return [this, handler = std::move(handler)] {
    undo.BeginStep();
    handler();
    undo.EndStep();
  };
}

bool Program::UndoKeys(int keyCode, int shift) {
  if ((shift & (key::CtrlMask | key::AltMask)) != key::CtrlMask) return false;
  const bool shifted = (shift & key::ShiftMask) != 0;
  if (keyCode == 'Z' && !shifted) {
    Guard([this] { undo.Undo(); })();
  } else if (keyCode == 'Y' || (keyCode == 'Z' && shifted)) {
    Guard([this] { undo.Redo(); })();
  } else {
    return false;
  }
  return true;
}

void Program::Main_KeyDown(int& keyCode, int shift) {
  if (UndoKeys(keyCode, shift)) {
    keyCode = 0;
    return;
  }
  if (shift != 0) return;
  switch (keyCode) {
    case key::Left: Guard([this] { digits.MoveSelection(0, -1); })(); break;
    case key::Right: Guard([this] { digits.MoveSelection(0, 1); })(); break;
    case key::Up: Guard([this] { digits.MoveSelection(-1, 0); })(); break;
    case key::Down: Guard([this] { digits.MoveSelection(1, 0); })(); break;
    case key::Delete:
    case key::Back: {
      // As the key 0 does: the selected box emptied, with all that follows a digit.
      int zero = '0';
      main.Command1.RaiseKeyPress(zero);
      break;
    }
    default: return;
  }
  keyCode = 0;
}

void Program::Wire() {
  main.Unload = [this] { Unload(); };
  for (int b = 1; b <= topo::kBoxes; ++b) {
    main.H1(b).Click = Guard([this, b] { digits.H1_Click(b); });
    main.H3(b).Click = Guard([this, b] { digits.H3_Click(b); });
  }
  main.KeyDown = [this](int& keyCode, int shift) { Main_KeyDown(keyCode, shift); };
  // A puzzle just loaded can be undone from the file selection window too; its lists keep their arrows.
  dirForm.KeyDown = [this](int& keyCode, int shift) {
    if (UndoKeys(keyCode, shift)) keyCode = 0;
  };
  main.Command1.Click = Recorded(Abandoning([this] { games.Command1_Click(); }));
  main.Command1.KeyPress = [this](int& key) {
    // A digit changes the board, so it ends a paused solve first; any other key only moves the focus.
    auto handler = key >= '0' && key <= '9'
                       ? Recorded(Abandoning([this, &key] { digits.Command1_KeyPress(key); }))
                       : Guard([this, &key] { digits.Command1_KeyPress(key); });
    handler();
  };
  main.RndBlanks.Click = Recorded(Abandoning([this] { games.RndBlanks_Click(); }));
  main.Check1.Click = Recorded(Abandoning([this] { digits.Check1_Click(); }));
  main.Check1.MouseUp = Recorded(Abandoning([this] { digits.Check1_MouseUp(); }));
  main.CheckResults.Click = Guard([this] { checking.CheckResults_Click(); });
  main.Answers.Click = Guard([this] { checking.Answers_Click(); });
  main.ShowBoxNos.Click = Guard([this] { ops.ShowBoxNos_Click(); });
  main.AlternateColour.Click = Guard([this] { ops.AlternateColour_Click(); });
  main.ClearBoxCol.Click = Guard([this] { ops.ClearColours(); });
  main.Workings.Click = Guard([this] { choices.Workings_Click(); });
  main.HideChoices.Click = Guard([this] { choices.HideChoices_Click(); });
  main.Solvit.Click = Recorded(Abandoning([this] { solver.Solvit_Click(); }));
  main.StepMode.Click = Guard([this] { solver.StepMode_Click(); });
  // A Step before any pause starts a solve.
  main.StepIt.Click = Recorded(Guard([this] { solver.StepIt_Click(); }));
  main.Text1.KeyPress = [this](int& key) {
    auto handler = key == 13 ? Recorded(Abandoning([this, &key] { solver.Text1_KeyPress(key); }))
                             : Guard([this, &key] { solver.Text1_KeyPress(key); });
    handler();
  };
  main.EditPuzzle.Click = Guard([this] { puzzles.EditPuzzle_Click(); });
  main.SelectedFile.Click = Guard([this] { puzzles.SelectedFile_Click(); });

  // DIR clears the board for the file about to be chosen, and the last search's pairs lose their digits.
  main.SudokuDirectory.Click = Recorded(Abandoning([this] {
    search.ForgetPairDigits();
    fileWindow.SudokuDirectory_Click();
  }));
  main.ShowRecords.Click = Guard([this] { viewers.ShowRecords_Click(); });
  main.PermsOption.Click = Guard([this] { viewers.PermsOption_Click(); });
  main.ViewIntAns.Click = Guard([this] { viewers.ViewIntAns_Click(); });
  main.Rules.Click = Guard([this] { help.Rules_Click(); });
  main.Notes.Click = Guard([this] { help.Notes_Click(); });

  dirForm.Text2.Change = Guard([this] { fileWindow.dirshow(); });
  dirForm.FilterBox.Click = Guard([this] { fileWindow.dirshow(); });
  dirForm.RefreshA.Click = Guard([this] { fileWindow.dirshow(); });
  dirForm.Combo1.Click = Guard([this] { fileWindow.Combo1_Click(); });
  dirForm.Drive1.Change = Guard([this] { fileWindow.Drive1_Change(); });
  dirForm.Dir1.Change = Guard([this] { fileWindow.Dir1_Change(); });
  dirForm.File1.Click = Guard([this] { fileWindow.File1_Click(); });
  // A double-click loads a puzzle, so it ends a paused solve first.
  dirForm.File1.DblClick = Recorded(Abandoning([this] { fileWindow.File1_DblClick(); }));
  dirForm.Text1.DblClick = Guard([this] { fileWindow.Text1_DblClick(); });
  dirForm.CreateNew.Click = Guard([this] { fileWindow.CreateNew_Click(); });
  dirForm.Quit.Click = Guard([this] { fileWindow.Quit_Click(); });
  dirForm.Notes.Click = Guard([this] { help.DirNotes_Click(); });

  errorForm.Exit.Click = Guard([this] { errorWindow.Exit_Click(); });
  platform.EditorFailed = [this](const std::string& path) {
    Guard([this, &path] { errorWindow.ReportEditorFailure(path); })();
  };
  errorForm.Label7.DblClick = Guard([this] { errorWindow.Label7_DblClick(); });
}

void Program::Load(FirstGame game) {
  board.IntAnswersFileName.clear();
  board.PermGiven = 0;
  board.PermMode = 0;
  board.ChoicesShown = 0;
  board.BoxColour = colour::Cyan;
  dirForm.Combo1.SetText(platform.CurrentFolder());
  board.PuzzleFileLoaded = 0;
  files.DirWindowPrepared = false;
  board.ActiveBox = 1;
  board.ActiveChoiceBox = 1;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    main.H1(b).SetHeight(375);
    main.H3(b).SetWidth(495);
  }
  if (game == FirstGame::Deal) Guard([this] { games.MakeInternalGame(); })();
  // Digits are keyed while Set New Game has the focus, from the first key on.
  main.Command1.SetFocus();
}

void Program::StartUp() {
  Guard([this] { startUp.Run(); })();
}

void Program::ShowMainWindow() {
  main.Show();
  // Start-up reports its failures before the main window is shown, which would otherwise cover the report.
  if (errorForm.Visible()) errorForm.BringToFront();
}

void Program::Unload() {
  platform.EndProgram();
}

}  // namespace kvx

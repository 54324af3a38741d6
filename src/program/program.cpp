// program.cpp: building the subsystems and wiring the controls' events.
#include "program/program.h"

#include <new>

#include "base/errors.h"
#include "base/paths.h"

namespace kvx {

Program::Program(Platform& p)
    : platform_(p),
      errorWindow_(errorForm_, errors_, p, main_, dirForm_, files_.ChosenFilePath),
      ops_(board_, main_),
      choices_(board_, main_),
      rules_(board_, main_, p, choices_),
      puzzles_(board_, main_, p, choices_, files_),
      answers_(board_, main_, p, files_, errors_, errorWindow_),
      games_(board_, main_, p, ops_, choices_, files_),
      digits_(board_, main_, ops_, choices_, answers_, files_),
      undo_(board_, main_, files_, choices_),
      checking_(board_, main_, p),
      search_(board_, main_, p, choices_, rules_, files_, errors_),
      solver_(board_, main_, p, ops_, choices_, rules_, search_, puzzles_, answers_, files_, errors_,
              errorWindow_),
      fileWindow_(dirForm_, main_, board_, files_, p, ops_, choices_, puzzles_, errors_, errorWindow_),
      startUp_(dirForm_, fileWindow_, files_, errors_, errorWindow_, p),
      viewers_(board_, main_, p, errorWindow_),
      help_(p, errors_, errorWindow_) {
  // The file selection window's lists start where the program runs, before any handler is there to see it.
  const std::string here = platform_.CurrentFolder();
  try {
    dirForm_.Drive1.SetDrive(paths::RootOf(here));
    dirForm_.Dir1.SetPath(here);
    dirForm_.File1.SetPath(here);
  } catch (const RunTimeError&) {
    // A working folder that has gone leaves the lists empty; start-up sets them again.
  }
  Wire();
}

Program::~Program() {
  // The platform may outlive the program; an editor's failure after this has nobody to report to.
  platform_.EditorFailed = nullptr;
}

std::function<void()> Program::Guard(std::function<void()> handler) {
  return [this, handler = std::move(handler)] {
    try {
      handler();
    } catch (const RunTimeError& error) {
      platform_.Files().CloseAll();
      errorWindow_.Report(error);
    } catch (const std::bad_alloc&) {
      // What was being written is dropped with its files, so nothing half made is left in place.
      platform_.Files().CloseAll();
      errorWindow_.Report(RunTimeError(err::OutOfMemory));
    } catch (const ProgramEnded&) {
    } catch (const SolveAbandoned&) {
    }
  };
}

std::function<void()> Program::Abandoning(std::function<void()> handler) {
  return Guard([this, handler = std::move(handler)] {
    solver_.AbandonPaused();
    handler();
  });
}

std::function<void()> Program::Recorded(std::function<void()> handler) {
  return [this, handler = std::move(handler)] {
    undo_.BeginStep();
    handler();
    undo_.EndStep();
  };
}

bool Program::UndoKeys(int keyCode, int shift) {
  if ((shift & (key::CtrlMask | key::AltMask)) != key::CtrlMask) return false;
  const bool shifted = (shift & key::ShiftMask) != 0;
  if (keyCode == 'Z' && !shifted) {
    Guard([this] { undo_.Undo(); })();
  } else if (keyCode == 'Y' || (keyCode == 'Z' && shifted)) {
    Guard([this] { undo_.Redo(); })();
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
    case key::Left: Guard([this] { digits_.MoveSelection(0, -1); })(); break;
    case key::Right: Guard([this] { digits_.MoveSelection(0, 1); })(); break;
    case key::Up: Guard([this] { digits_.MoveSelection(-1, 0); })(); break;
    case key::Down: Guard([this] { digits_.MoveSelection(1, 0); })(); break;
    case key::Delete:
    case key::Back: {
      // As the key 0 does: the selected box emptied, with all that follows a digit.
      int zero = '0';
      main_.Command1.RaiseKeyPress(zero);
      break;
    }
    default: return;
  }
  keyCode = 0;
}

void Program::Wire() {
  main_.Unload = [this] { Unload(); };
  for (int b = 1; b <= topo::kBoxes; ++b) {
    main_.H1(b).Click = Guard([this, b] { digits_.H1_Click(b); });
    main_.H3(b).Click = Guard([this, b] { digits_.H3_Click(b); });
  }
  main_.KeyDown = [this](int& keyCode, int shift) { Main_KeyDown(keyCode, shift); };
  // A puzzle just loaded can be undone from the file selection window too; its lists keep their arrows.
  dirForm_.KeyDown = [this](int& keyCode, int shift) {
    if (UndoKeys(keyCode, shift)) keyCode = 0;
  };
  main_.Command1.Click = Recorded(Abandoning([this] { games_.Command1_Click(); }));
  main_.Command1.KeyPress = [this](int& key) {
    // A digit changes the board, so it ends a paused solve first; any other key only moves the focus.
    auto handler = key >= '0' && key <= '9'
                       ? Recorded(Abandoning([this, &key] { digits_.Command1_KeyPress(key); }))
                       : Guard([this, &key] { digits_.Command1_KeyPress(key); });
    handler();
  };
  main_.RndBlanks.Click = Recorded(Abandoning([this] { games_.RndBlanks_Click(); }));
  main_.Check1.Click = Recorded(Abandoning([this] { digits_.Check1_Click(); }));
  main_.Check1.MouseUp = Recorded(Abandoning([this] { digits_.Check1_MouseUp(); }));
  main_.CheckResults.Click = Guard([this] { checking_.CheckResults_Click(); });
  main_.Answers.Click = Guard([this] { checking_.Answers_Click(); });
  main_.ShowBoxNos.Click = Guard([this] { ops_.ShowBoxNos_Click(); });
  main_.AlternateColour.Click = Guard([this] { ops_.AlternateColour_Click(); });
  main_.ClearBoxCol.Click = Guard([this] { ops_.ClearColours(); });
  main_.Workings.Click = Guard([this] { choices_.Workings_Click(); });
  main_.HideChoices.Click = Guard([this] { choices_.HideChoices_Click(); });
  main_.Solvit.Click = Recorded(Abandoning([this] { solver_.Solvit_Click(); }));
  main_.StepMode.Click = Guard([this] { solver_.StepMode_Click(); });
  // A Step before any pause starts a solve.
  main_.StepIt.Click = Recorded(Guard([this] { solver_.StepIt_Click(); }));
  main_.Text1.KeyPress = [this](int& key) {
    auto handler = key == 13 ? Recorded(Abandoning([this, &key] { solver_.Text1_KeyPress(key); }))
                             : Guard([this, &key] { solver_.Text1_KeyPress(key); });
    handler();
  };
  main_.EditPuzzle.Click = Guard([this] { puzzles_.EditPuzzle_Click(); });
  main_.SelectedFile.Click = Guard([this] { puzzles_.SelectedFile_Click(); });

  // DIR clears the board for the file about to be chosen, and the last search's pairs lose their digits.
  main_.SudokuDirectory.Click = Recorded(Abandoning([this] {
    search_.ForgetPairDigits();
    fileWindow_.SudokuDirectory_Click();
  }));
  main_.ShowRecords.Click = Guard([this] { viewers_.ShowRecords_Click(); });
  main_.PermsOption.Click = Guard([this] { viewers_.PermsOption_Click(); });
  main_.ViewIntAns.Click = Guard([this] { viewers_.ViewIntAns_Click(); });
  main_.Rules.Click = Guard([this] { help_.Rules_Click(); });
  main_.Notes.Click = Guard([this] { help_.Notes_Click(); });

  dirForm_.Text2.Change = Guard([this] { fileWindow_.dirshow(); });
  dirForm_.FilterBox.Click = Guard([this] { fileWindow_.dirshow(); });
  dirForm_.RefreshA.Click = Guard([this] { fileWindow_.dirshow(); });
  dirForm_.Combo1.Click = Guard([this] { fileWindow_.Combo1_Click(); });
  dirForm_.Drive1.Change = Guard([this] { fileWindow_.Drive1_Change(); });
  dirForm_.Dir1.Change = Guard([this] { fileWindow_.Dir1_Change(); });
  dirForm_.File1.Click = Guard([this] { fileWindow_.File1_Click(); });
  // A double-click loads a puzzle, so it ends a paused solve first.
  dirForm_.File1.DblClick = Recorded(Abandoning([this] { fileWindow_.File1_DblClick(); }));
  dirForm_.Text1.DblClick = Guard([this] { fileWindow_.Text1_DblClick(); });
  dirForm_.CreateNew.Click = Guard([this] { fileWindow_.CreateNew_Click(); });
  dirForm_.Quit.Click = Guard([this] { fileWindow_.Quit_Click(); });
  dirForm_.Notes.Click = Guard([this] { help_.DirNotes_Click(); });

  errorForm_.Exit.Click = Guard([this] { errorWindow_.Exit_Click(); });
  platform_.EditorFailed = [this](const std::string& path) {
    Guard([this, &path] { errorWindow_.ReportEditorFailure(path); })();
  };
  errorForm_.Label7.DblClick = Guard([this] { errorWindow_.Label7_DblClick(); });
}

void Program::Load(FirstGame game) {
  board_.IntAnswersFileName.clear();
  board_.PermGiven = 0;
  board_.PermMode = 0;
  board_.ChoicesShown = 0;
  board_.BoxColour = colour::Cyan;
  dirForm_.Combo1.SetText(platform_.CurrentFolder());
  board_.PuzzleFileLoaded = 0;
  files_.DirWindowPrepared = false;
  board_.ActiveBox = 1;
  board_.ActiveChoiceBox = 1;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    main_.H1(b).SetHeight(375);
    main_.H3(b).SetWidth(495);
  }
  if (game == FirstGame::Deal) Guard([this] { games_.MakeInternalGame(); })();
  // Digits are keyed while Set New Game has the focus, from the first key on.
  main_.Command1.SetFocus();
}

void Program::StartUp() {
  Guard([this] { startUp_.Run(); })();
}

void Program::ShowMainWindow() {
  main_.Show();
  // Start-up reports its failures before the main window is shown, which would otherwise cover the report.
  if (errorForm_.Visible()) errorForm_.BringToFront();
}

void Program::Unload() {
  platform_.EndProgram();
}

void Program::KeepUndoSteps(bool kept) {
  undo_.SetKept(kept);
}

void Program::StartOnDrive(const std::string& drive) {
  files_.CurrentDrive = drive;
}

void Program::ReadHistoryIfThere() {
  startUp_.ReadHistoryIfThere();
}

bool Program::OpenPuzzle(const std::string& folder, const std::string& name) {
  files_.DirWindowPrepared = true;
  main_.SudokuDirectory.RaiseClick();
  Recorded(Abandoning([this, &folder, &name] { fileWindow_.ChooseFile(folder, name); }))();
  return puzzles_.LastLoadComplete();
}

void Program::SelectPuzzleFile(const std::string& path, const std::string& name) {
  files_.SelectedPuzzlePath = files_.ChosenFilePath = path;
  files_.SelectedFileName = files_.ListSelectedFileName = name;
}

bool Program::LoadSelectedPuzzle() {
  return puzzles_.LoadIt_Click();
}

void Program::PutPuzzle(const Grid& givens) {
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const int d = givens[b];
    board_.BoxValue.Set(b, d);
    board_.BoxGiven[b] = d;
    main_.H1(b).SetCaption(givens.Text(b));
    main_.H1(b).SetForeColour(d ? colour::Blue : colour::Black);
  }
  board_.AnswersMissing = 1;
  choices_.AssessAndShow();
}

void Program::ReportError(const RunTimeError& error) {
  errorWindow_.Report(error);
}

void Program::SolveIt(const std::optional<std::string>& perm) {
  if (perm) {
    main_.Text1.SetText(*perm);
    main_.Text1.RaiseKeyPress(13);
  } else {
    main_.Solvit.RaiseClick();
  }
}

Program::SolveFigures Program::Figures() const {
  const PermState& perm = search_.perm;
  SolveFigures figures{.solvedByRules = perm.SolvedByRules,
                       .blanksAtStall = perm.BlanksAtStall,
                       .twoChoiceBoxes = perm.TwoChoiceBoxesFound,
                       .permsTried = perm.PermsTried,
                       .solutions = perm.SolutionsFound,
                       .grid = {},
                       .outcome = solver_.solve.Outcome};
  figures.grid.reserve(topo::kBoxes);
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const std::string& caption = main_.H1(b).Caption();
    const bool digit = caption.size() == 1 && caption[0] >= '1' && caption[0] <= '9';
    figures.grid += digit ? caption[0] : '.';
  }
  return figures;
}

}  // namespace kvx

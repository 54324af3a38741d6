// solver.cpp: Solve It, step mode, the Perm value entry, the rule loop, the stall point and the finish.
#include "solver/solver.h"

#include <limits>

#include "board/text_number.h"

namespace kvx {

namespace {

// A keyed value too large for a signed 32-bit number is an overflow, as converting it would be.
long long LeadingNumber(std::string_view text) {
  const long long value = ReadAsNumber(text);
  if (value > std::numeric_limits<std::int32_t>::max()) throw RunTimeError(err::Overflow);
  return value;
}

}  // namespace

Solver::Solver(BoardState& board, SudokuMain& main, Platform& platform, BoardOps& ops, Choices& choices,
               Rules& rules, PuzzleFiles& puzzles, AnswersFiles& answers, FileSelectionState& files,
               ErrorState& errors, ErrorWindow& errorWindow)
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
      errorWindow_(errorWindow),
      records_(platform.Files()) {
  // The waiting rule belongs to the innermost solve under way.
  rules_.Abandoned = [this] { return !active_.empty() && active_.back(); };
}

void Solver::Solvit_Click() {
  for (int b = 1; b <= topo::kBoxes; ++b) main_.H3(b).SetText("");
  main_.Label14.SetVisible(false);
  main_.ShowBoxNos.SetVisible(false);
  main_.Answers.SetCaption("Show Answers");
  main_.Workings.SetFocus();
  main_.Label10.SetVisible(true);
  for (Control* c : {static_cast<Control*>(&main_.Check1), static_cast<Control*>(&main_.Command1),
                     static_cast<Control*>(&main_.RndBlanks), static_cast<Control*>(&main_.Rules),
                     static_cast<Control*>(&main_.Label9)}) {
    c->SetVisible(false);
  }
  if (board_.InStepMode == 1) main_.Label8.SetVisible(true);
  main_.Label1.SetVisible(false);
  main_.Label4.SetVisible(false);
  main_.Label6.SetVisible(false);
  main_.Label10.SetCaption("Start at " + platform_.TimeText());
  // An abandoned solve throws out of here: the action that abandoned it has already put these back, and
  // may since have hidden some of them again.
  AutoSolve();
  ShowSolveItControls();
}

void Solver::ShowSolveItControls() {
  main_.Check1.SetVisible(true);
  main_.Command1.SetVisible(true);
  main_.RndBlanks.SetVisible(true);
  main_.Rules.SetVisible(true);
  main_.Command1.SetFocus();
}

void Solver::StepMode_Click() {
  if (board_.InStepMode == 0) {
    main_.Label8.SetVisible(true);
    board_.InStepMode = 1;
    main_.StepMode.SetCaption("In Step Mode");
    main_.StepMode.SetBackColour(colour::Yellow);
    main_.StepIt.SetVisible(true);
    main_.TrackIt.SetVisible(true);
  } else {
    board_.InStepMode = 0;
    main_.StepMode.SetCaption("Start Step Mode");
    main_.StepMode.SetBackColour(colour::Green);
    main_.StepIt.SetVisible(false);
    board_.StepCount = 0;
    board_.StepReleased = true;
    main_.TrackIt.SetVisible(false);
    main_.Label7.SetVisible(false);
    main_.Label8.SetVisible(false);
    ops_.ClearColours();
  }
  choices_.Workings_Click();
}

void Solver::StepIt_Click() {
  board_.StepReleased = true;
  main_.Label7.SetVisible(false);
  if (board_.StepCount != 0) return;
  // A Step that starts a solve while another waits at a pause (step mode switched off and on during it)
  // ends that one first, as every other action that starts a solve does.
  AbandonPaused();
  AutoSolve();
}

bool Solver::Paused() const {
  for (const bool abandoned : active_) {
    if (!abandoned) return true;
  }
  return false;
}

void Solver::AbandonPaused() {
  if (!Paused()) return;
  for (auto&& abandoned : active_) abandoned = true;
  try {
    records_.Close();
  } catch (const RunTimeError&) {
    // The abandoned search's records are of no further use; the next action starts afresh.
  }
  // The perm's guesses and the placements that followed them come out, so whatever runs next starts from
  // the board as the rules alone left it.
  if (board_.PermMode > 0) {
    RestoreGrid();
    RestoreCaptions();
    choices_.FirstAssessment();
    choices_.ShowAvailable();
  }
  board_.PermGiven = 0;
  for (Control* c : {static_cast<Control*>(&main_.Label3), static_cast<Control*>(&main_.Label3A),
                     static_cast<Control*>(&main_.Label3B), static_cast<Control*>(&main_.Label13),
                     static_cast<Control*>(&main_.Label7)}) {
    c->SetVisible(false);
  }
  ShowSolveItControls();
}

void Solver::RuleLoop() {
  for (;;) {
    choices_.FirstAssessment();
    lastTriedDropped_ = false;
    choices_.ShowAvailable();
    board_.CountBlanks();
    if (board_.BlankCount == 0) return;
    rules_.SingleAvailable();
    if (rules_.ProgressFlag > 0) continue;
    rules_.OnlySingleForSquare();
    if (rules_.ProgressFlag > 0) continue;
    rules_.OnlySingleForColumn();
    if (rules_.ProgressFlag > 0) continue;
    rules_.OnlySingleForRow();
    if (rules_.ProgressFlag > 0) continue;
    // The first stall of a solve gets one more full pass; every later one goes to the stall point.
    if (++solve.StallCount == 1) continue;
    return;
  }
}

void Solver::AutoSolve() {
  active_.push_back(false);
  struct Pop {
    std::vector<bool>& active;
    ~Pop() { active.pop_back(); }
  } pop{active_};

  try {
    board_.PermMode = 0;
    solve.StallCount = 0;
    perm.SolutionsFound = 0;
    perm.PermsTried = 0;
    perm.TwoChoiceBoxesFound = 0;
    perm.BlanksAtStall = 0;
    lastTriedDropped_ = false;
    ops_.PaintAllBoxes();
    for (;;) {
      RuleLoop();
      board_.CountBlanks();
      if (board_.PermMode > 0) RecordPerm();
      if (board_.BlankCount == 0 && board_.PermMode == 0) break;
      if (board_.PermMode == 0) {
        StartPerms();
        if (rules_.ProgressFlag == 1) return;
        rules_.ProgressFlag = 0;
        PermToBinary();
        ApplyPerm();
        if (rules_.ProgressFlag == 1) continue;
        break;
      }
      if (!AdvancePerm()) break;
    }
    Finish();
  } catch (const RunTimeError& error) {
    ReportFailure(error);
  }
}

void Solver::ReportFailure(const RunTimeError& error) {
  try {
    records_.Close();
  } catch (const RunTimeError&) {
    // The first failure is the one to report.
  }
  platform_.Files().CloseAll();
  board_.PermGiven = 0;
  errorWindow_.Report(error);
}

void Solver::Finish() {
  // A last perm dropped by the conflict check leaves its digits in the board and their assessment, as
  // applying and assessing it would have.
  if (lastTriedDropped_) {
    rules_.ProgressFlag = 0;
    const long long tried = perm.PermNumber;
    perm.PermNumber = droppedPerm_;
    PermToBinary();
    ApplyPerm();
    choices_.FirstAssessment();
    perm.PermNumber = tried;
    rules_.ProgressFlag = 0;
    lastTriedDropped_ = false;
  }
  main_.Text1.SetText("");
  main_.ShowBoxNos.SetVisible(true);
  errors_.ErrorContext = platform_.Files().Resolve(kRecordsFileName);
  records_.Close();
  errors_.ErrorContext.clear();
  for (Control* c : {static_cast<Control*>(&main_.Label3), static_cast<Control*>(&main_.Label3A),
                     static_cast<Control*>(&main_.Label3B), static_cast<Control*>(&main_.Label13),
                     static_cast<Control*>(&main_.Label12), static_cast<Control*>(&main_.Label4)}) {
    c->SetVisible(false);
  }
  main_.Label6.SetVisible(true);
  if (board_.PermGiven == 1 || board_.PermMode == 0) {
    for (int b = 1; b <= topo::kBoxes; ++b) main_.H1(b).SetCaption(board_.BoxValue.Text(b));
  }
  if (board_.PermGiven == 0 && board_.BlankCount > 0 && !files_.SelectedPuzzlePath.empty()) {
    if (!OfferGridCopy()) return;
  }
  if (!answers_.WriteAnswersFile(false)) {
    board_.PermGiven = 0;
    return;
  }
  main_.Label11.SetCaption("End at  " + platform_.TimeText());
  main_.Label11.SetVisible(true);
  if (board_.PermGiven > 0) {
    board_.PermGiven = 0;
    return;
  }
  if (board_.PermMode > 0) OfferSummary();
  board_.PermGiven = 0;
}

void Solver::Text1_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  const std::string text = main_.Text1.Text();
  if (text.empty()) return;
  board_.PermMode = 0;
  const std::string listName = "Perm" + files_.SelectedFileName;
  try {
    errors_.ErrorContext = "Perm value " + text;
    perm.GivenPermValue = LeadingNumber(text);
    errors_.ErrorContext.clear();
    board_.PermGiven = 1;
    if (board_.PuzzleFileLoaded == 1) {
      if (!puzzles_.LoadIt_Click()) {
        board_.PermGiven = 0;
        return;
      }
      TextFiles& io = platform_.Files();
      if (!io.Exists(listName)) {
        platform_.Beep();
        main_.Text1.SetText("");
        platform_.ShowMessage(
            "Puzzle must be run in full first, then load the created secondary file\n\rand give a Perm value "
            "to use",
            MessageKind::Warning);
        io.CloseAll();
        board_.PermGiven = 0;
        return;
      }
      errors_.ErrorContext = platform_.Files().Resolve(listName);
      const int n = io.FreeFile();
      io.Open(n, listName, FileMode::Input);
      perm.DualBoxCount = 0;
      // A list anyone can edit: only the first 20 lines have room, and a box outside the board gets no digit.
      while (!io.Eof(n)) {
        const std::string line = io.LineInput(n);
        if (perm.DualBoxCount == PermState::kMaxDualBoxes) continue;
        DualBox& entry = perm.DualBoxes[static_cast<std::size_t>(++perm.DualBoxCount)];
        const long long box = LeadingNumber(std::string_view(line).substr(0, 2));
        entry.Box = box >= 1 && box <= topo::kBoxes ? static_cast<int>(box) : 0;
        entry.FirstDigit = line.size() >= 6 ? DigitValue(line[5]) : 0;
        entry.SecondDigit = line.size() >= 7 ? DigitValue(line[6]) : 0;
      }
      io.Close(n);
      errors_.ErrorContext.clear();
      perm.PermNumber = perm.GivenPermValue;
      PermToBinary();
      ApplyPerm();
    }
  } catch (const RunTimeError& error) {
    platform_.Files().CloseAll();
    board_.PermGiven = 0;
    errorWindow_.Report(error);
    return;
  }
  Solvit_Click();
}

}  // namespace kvx

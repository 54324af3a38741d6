// solver.cpp: Solve It, step mode, the Perm value entry, the rule loop, the stall point and the finish.
#include "solver/solver.h"

#include <limits>
#include <optional>

#include "base/paths.h"
#include "board/text_number.h"
#include "choices/assessment.h"
#include "choices/rules.h"
#include "exact/solution_counter.h"
#include "puzzlefiles/answers_files.h"
#include "puzzlefiles/puzzle_files.h"
#include "solver/grid_copy.h"
#include "solver/perm_list.h"
#include "solver/perm_options.h"
#include "solver/status_file.h"

namespace kvx {

namespace {

// A keyed value too large for a signed 32-bit number is an overflow, as converting it would be.
long long LeadingNumber(std::string_view text) {
  const long long value = ReadAsNumber(text);
  if (value > std::numeric_limits<std::int32_t>::max()) throw RunTimeError(err::Overflow);
  return value;
}

// Said in the window, and by the tool, when a solve ends with blank boxes and no possible solution.
std::string UnsolvedWords(int solutions) {
  switch (solutions) {
    case 0: return "No solution: this puzzle has none";
    case 1:
      return "Not solved: this puzzle has one solution, which the four rules and the two-choice search "
             "cannot reach";
    default:
      return "Not solved: this puzzle has more than one solution, and the four rules and the two-choice "
             "search reach none";
  }
}

// The summary as the person is shown it: when no possible solution was found, the words of the finish stand
// before its closing question.
std::string WithOutcome(std::string message, const std::string& outcome) {
  if (outcome.empty()) return message;
  const std::size_t question = message.rfind("Do you wish");
  if (question != std::string::npos) message.insert(question, outcome + "\n\r\r");
  return message;
}

}  // namespace

std::vector<std::string> FilesASolveWrites(const std::string& puzzlePath, const std::string& fileName) {
  const std::string copy = GridCopyPath(puzzlePath);
  return {kStatusFileName,
          kRecordsFileName,
          kPermOptionsFileName,
          PermListName(fileName),
          PermListName(paths::FileName(copy)),
          AnswersFileName(fileName),
          copy};
}

Solver::Solver(BoardState& board, SudokuMain& main, Platform& platform, BoardOps& ops, Choices& choices,
               Rules& rules, PermSearch& search, PuzzleFiles& puzzles, AnswersFiles& answers,
               FileSelectionState& files, ErrorState& errors, ErrorWindow& errorWindow)
    : board_(board),
      main_(main),
      platform_(platform),
      ops_(ops),
      choices_(choices),
      rules_(rules),
      search_(search),
      puzzles_(puzzles),
      answers_(answers),
      files_(files),
      errors_(errors),
      errorWindow_(errorWindow) {}

bool Solver::GivensRefused() {
  // The internal games come from the program's own patterns; only a puzzle file can be wrong.
  if (files_.SelectedPuzzlePath.empty()) return false;
  return puzzles_.TellGivensProblem(
      "Solve It does not run on such a puzzle. Edit Puzzle opens its file to mend it; load it again after.");
}

void Solver::Solvit_Click() {
  if (GivensRefused()) return;
  for (int b = 1; b <= topo::kBoxes; ++b) main_.H3(b).SetText("");
  main_.Label14.SetVisible(false);
  main_.ShowBoxNos.SetVisible(false);
  main_.Answers.SetCaption("Show Answers");
  main_.Workings.SetFocus();
  main_.Label10.SetVisible(true);
  SetVisible({&main_.Check1, &main_.Command1, &main_.RndBlanks, &main_.Rules, &main_.Label9}, false);
  if (board_.InStepMode == 1) main_.Label8.SetVisible(true);
  main_.Label1.SetVisible(false);
  main_.Label4.SetVisible(false);
  main_.Label6.SetVisible(false);
  main_.Outcome.SetVisible(false);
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
  if (GivensRefused()) return;
  // A Step that starts a solve while another waits at a pause (step mode switched off and on during it)
  // ends that one first, as every other action that starts a solve does.
  AbandonPaused();
  AutoSolve();
}

bool Solver::Paused() const {
  return rules_.Solves.Paused();
}

void Solver::AbandonPaused() {
  if (!Paused()) return;
  rules_.Solves.AbandonAll();
  search_.DropRecords();
  // The perm's guesses and the placements that followed them come out, so whatever runs next starts from
  // the board as the rules alone left it.
  if (board_.PermMode > 0) {
    search_.RestoreGrid();
    search_.RestoreCaptions();
    choices_.AssessAndShow();
  }
  board_.PermGiven = 0;
  SetVisible({&main_.Label3, &main_.Label3A, &main_.Label3B, &main_.Label13, &main_.Label7}, false);
  // The finish that brings Show Box Nos back never runs for an abandoned solve.
  main_.ShowBoxNos.SetVisible(true);
  ShowSolveItControls();
}

void Solver::RuleLoop() {
  rules_.RuleLoop(solve.StallCount);
}

void Solver::AutoSolve() {
  rules_.Solves.Enter();
  struct Leave {
    SolvesUnderWay& solves;
    ~Leave() { solves.Leave(); }
  } leave{rules_.Solves};

  try {
    board_.PermMode = 0;
    solve.Outcome.clear();
    main_.Outcome.SetVisible(false);
    ops_.PaintAllBoxes();
    // The person may decline a long search: the solve ends there, without its finish.
    if (!search_.Solve(solve.StallCount)) return;
    Finish();
  } catch (const RunTimeError& error) {
    ReportFailure(error);
  }
}

void Solver::ReportFailure(const RunTimeError& error) {
  search_.DropRecords();
  platform_.Files().CloseAll();
  errorWindow_.Report(error);
}

void Solver::Finish() {
  search_.SettleDroppedPerm();
  main_.Text1.SetText("");
  main_.ShowBoxNos.SetVisible(true);
  {
    const ErrorContextScope closing(errors_, platform_.Files().Resolve(kRecordsFileName));
    search_.CloseRecords();
  }
  SetVisible({&main_.Label3, &main_.Label3A, &main_.Label3B, &main_.Label13, &main_.Label12, &main_.Label4},
             false);
  main_.Label6.SetVisible(true);
  if (board_.PermGiven == 0 && board_.PermMode > 0 && search_.perm.SolutionsFound == 0) TellUnsolved();
  if (board_.PermGiven == 1 || board_.PermMode == 0) {
    for (int b = 1; b <= topo::kBoxes; ++b) main_.H1(b).SetCaption(board_.BoxValue.TextView(b));
  }
  if (board_.PermGiven == 0 && board_.BlankCount > 0 && !files_.SelectedPuzzlePath.empty()) {
    if (!OfferGridCopy()) return;
  }
  if (!answers_.WriteAnswersFile(false)) return;
  main_.Label11.SetCaption("End at  " + platform_.TimeText());
  main_.Label11.SetVisible(true);
  if (board_.PermGiven > 0) return;
  if (board_.PermMode > 0) OfferSummary();
}

bool Solver::OfferGridCopy() {
  const std::string copyPath = GridCopyPath(files_.SelectedPuzzlePath);
  const Answer answer =
      platform_.Ask(Question::GridCopy,
                    "Do you wish to take a copy of the grid as it now stands\n\rimmediately prior to "
                    "the Perms commencing?\n\r\rFile " +
                        copyPath,
                    Buttons::YesNo, MessageKind::Question);
  if (answer == Answer::No) return false;
  search_.RestoreGrid();
  search_.RestoreCaptions();
  choices_.FirstAssessment();
  WriteGridCopy(copyPath);
  WritePermLists(copyPath);
  return true;
}

void Solver::WriteGridCopy(const std::string& copyPath) {
  const TextFiles& io = platform_.Files();
  // The answers come from the puzzle file, read whole before the copy is written, so a puzzle file that has
  // moved or is short of its nine puzzle lines leaves no half-made copy.
  ErrorContextScope step(errors_, files_.SelectedPuzzlePath);
  const std::vector<std::string> puzzleLines = ReadPuzzleForCopy(io, files_.SelectedPuzzlePath);
  step.Set(copyPath);
  kvx::WriteGridCopy(io, copyPath, search_.perm.PermBaseGrid, puzzleLines);
}

void Solver::WritePermLists(const std::string& copyPath) {
  const TextFiles& io = platform_.Files();
  // The pairs this search recorded: the records file may since be another program's, in a shared folder.
  const std::vector<DualBox>& pairs = search_.Records().Pairs();
  // The copy is the file a person loads to key a Perm value, so its own name gets the list too.
  for (const std::string& name :
       {PermListName(files_.SelectedFileName), PermListName(paths::FileName(copyPath))}) {
    const ErrorContextScope writing(errors_, io.Resolve(name));
    WritePermList(io, name, pairs);
  }
}

void Solver::TellUnsolved() {
  // The rules' placements are forced in every solution, so the grid the search started from has the
  // puzzle's own.
  solve.Outcome = UnsolvedWords(exact::CountSolutions(search_.perm.PermBaseGrid).solutions);
  main_.Outcome.SetCaption(solve.Outcome);
  main_.Outcome.SetVisible(true);
}

void Solver::OfferSummary() {
  const TextFiles& io = platform_.Files();
  const std::string message = search_.Records().Summary().Message();
  // PermOptions.txt keeps the summary's own lines; the words of the finish are the window's.
  if (platform_.Ask(Question::Summary, WithOutcome(message, solve.Outcome), Buttons::YesNo,
                    MessageKind::Warning) == Answer::No) {
    return;
  }
  const ErrorContextScope writing(errors_, io.Resolve(kPermOptionsFileName));
  WritePermOptions(io, files_.SelectedFileName, message);
}

void Solver::Text1_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  const std::string text = main_.Text1.Text();
  if (text.empty()) return;
  board_.PermMode = 0;
  const std::string listName = PermListName(files_.SelectedFileName);
  // The keyed value holds for this one solve, however it ends.
  struct KeyedPermValue {
    int& given;
    explicit KeyedPermValue(int& flag) : given(flag) { given = 1; }
    ~KeyedPermValue() { given = 0; }
  };
  std::optional<KeyedPermValue> keyed;
  try {
    {
      const ErrorContextScope reading(errors_, "Perm value " + text);
      search_.perm.GivenPermValue = LeadingNumber(text);
    }
    keyed.emplace(board_.PermGiven);
    if (board_.PuzzleFileLoaded == 1) {
      if (!puzzles_.LoadIt_Click()) return;
      TextFiles& io = platform_.Files();
      if (!io.Exists(listName)) {
        platform_.Beep();
        main_.Text1.SetText("");
        platform_.ShowMessage(
            "Puzzle must be run in full first, then load the created secondary file\n\rand give a Perm value "
            "to use",
            MessageKind::Warning);
        io.CloseAll();
        return;
      }
      std::vector<DualBox> pairs;
      {
        const ErrorContextScope reading(errors_, io.Resolve(listName));
        pairs = ReadPermList(io, listName);
      }
      search_.ApplyKeyedPerm(pairs, search_.perm.GivenPermValue);
    }
  } catch (const RunTimeError& error) {
    platform_.Files().CloseAll();
    keyed.reset();
    errorWindow_.Report(error);
    return;
  }
  Solvit_Click();
}

}  // namespace kvx

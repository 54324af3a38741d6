// perm_search.cpp: the permutation search as the window shows it and the files record it.
#include "solver/perm_search.h"

#include "choices/assessment.h"
#include "choices/rules.h"
#include "solver/status_file.h"

namespace kvx {

PermSearch::PermSearch(BoardState& board, SudokuMain& main, Platform& platform, Choices& choices,
                       Rules& rules, FileSelectionState& files, ErrorState& errors)
    : board_(board),
      main_(main),
      platform_(platform),
      choices_(choices),
      rules_(rules),
      files_(files),
      errors_(errors),
      records_(platform.Files()),
      run_(board.BoxValue, board.BoxChoices, choices.Engine(), perm) {}

bool PermSearch::Solve(int& stallCount) {
  return run_.Solve(*this, stallCount, board_.PermGiven > 0);
}

void PermSearch::RulesStalled(int blanks, int unused) {
  // The rule loop's assessments owe the choices grid their display.
  choices_.ShowOwed();
  board_.BlankCount = blanks;
  board_.UnusedCount = unused;
}

void PermSearch::SearchStarting() {
  board_.PermMode = 1;
  for (int b = 1; b <= topo::kBoxes; ++b) shownCaptions_[b] = main_.H1(b).Caption();
  rules_.CaptionsWritten = false;
  TextFiles& io = platform_.Files();
  {
    const ErrorContextScope writing(errors_, io.Resolve(kStatusFileName));
    kvx::WriteStatusFile(io, board_.BoxValue);
  }
  const ErrorContextScope writing(errors_, io.Resolve(kRecordsFileName));
  records_.Create(kRecordsFileName, files_.ListSelectedFileName, platform_.DateText(), platform_.TimeText());
}

void PermSearch::DualBoxesFound(int found) {
  const ErrorContextScope writing(errors_, platform_.Files().Resolve(kRecordsFileName));
  for (int k = 1; k <= perm.DualBoxCount; ++k) records_.BoxPair(perm.DualBoxes[k]);
  records_.EndBoxPairs();
  if (found > PermState::kMaxDualBoxes) {
    platform_.ShowMessage(std::to_string(found) +
                              " boxes have exactly two choices, more than the 20 the search can " +
                              "take.\r\nOnly the first 20 of them, in box order, are tried.",
                          MessageKind::Information);
  }
}

bool PermSearch::GoOnWithLongSearch(long long total) {
  const ErrorContextScope writing(errors_, platform_.Files().Resolve(kRecordsFileName));
  platform_.Beep();
  const Answer answer = platform_.Ask(
      Question::LongSearch,
      std::to_string(total) + " Perms to do which may take take some time\n\r\rDo you wish to continue?",
      Buttons::YesNo, MessageKind::Warning);
  return answer != Answer::No;
}

void PermSearch::SearchDeclined() {
  const ErrorContextScope writing(errors_, platform_.Files().Resolve(kRecordsFileName));
  records_.Close();
}

void PermSearch::SearchStarted() {
  {
    const ErrorContextScope writing(errors_, platform_.Files().Resolve(kRecordsFileName));
    records_.ColumnHeads(board_.BlankCount, board_.UnusedCount);
  }
  ofTotalCaption_ = " of " + std::to_string(run_.Total());
  ShowPermNumber();
  main_.Label3.SetVisible(true);
  main_.Label3A.SetVisible(true);
  main_.Label3B.SetVisible(true);
}

void PermSearch::CountConflicts() {
  board_.ConflictCount = PermEnumerator::LogicConflicts(board_.BoxValue);
}

void PermSearch::RestoreCaptions() {
  if (!rules_.CaptionsWritten) return;
  for (int b = 1; b <= topo::kBoxes; ++b) main_.H1(b).SetCaption(shownCaptions_[b]);
  rules_.CaptionsWritten = false;
}

void PermSearch::ShowPermNumber() {
  main_.Label3.SetCaptionNumber(perm.PermNumber);
}

void PermSearch::PermRecorded(const PermOutcome& outcome) {
  ShowPermNumber();
  main_.Label3B.SetCaption(ofTotalCaption_);
  main_.Label3.SetVisible(true);
  main_.Label3A.SetVisible(true);
  main_.Label3B.SetVisible(true);
  main_.Label13.SetVisible(true);
  if (outcome.solution) {
    main_.Label9.SetCaption("Possible solution at Perm " + main_.Label3.Caption());
    main_.Label9.SetVisible(true);
    if (!main_.Label14.Visible()) {
      main_.Label14.SetCaption(platform_.TimeText());
      main_.Label14.SetVisible(true);
    }
    for (int b = 1; b <= topo::kBoxes; ++b) {
      std::string& shown = shownCaptions_[b];
      shown = board_.BoxValue.Text(b);
      main_.H1(b).SetCaption(shown);
    }
    rules_.CaptionsWritten = false;
  }
  records_.Record(outcome.solution, outcome.equalCounts, perm.PermNumber, board_.BlankCount,
                  board_.UnusedCount, perm.PermBinary);
  // While the window can take clicks between placements, the file on disk is kept whole.
  if (board_.InStepMode == 1) records_.Flush();
}

void PermSearch::PermReached() {
  ShowPermNumber();
  main_.Label3.Refresh();
  // A search of a million perms takes seconds: the window keeps painting and answers a close meanwhile.
  platform_.KeepResponsive();
}

void PermSearch::ApplyKeyedPerm(const std::vector<DualBox>& pairs, long long value) {
  perm.DualBoxCount = 0;
  for (DualBox pair : pairs) {
    if (perm.DualBoxCount == PermState::kMaxDualBoxes) break;
    // A list edited by hand may name a given box: the puzzle's own digit stays.
    if (pair.Box != 0 && board_.BoxGiven[pair.Box] > 0) pair.Box = 0;
    perm.DualBoxes[++perm.DualBoxCount] = pair;
  }
  perm.PermNumber = value;
  PermEnumerator::ToBinary(perm);
  PermEnumerator::Apply(perm, board_.BoxValue);
  CountConflicts();
}

void PermSearch::SettleDroppedPerm() {
  if (!run_.SettleDroppedPerm()) return;
  CountConflicts();
  choices_.FirstAssessment();
}

void PermSearch::DropRecords() {
  records_.Drop();
}

void PermSearch::ForgetPairDigits() {
  for (DualBox& pair : perm.DualBoxes) pair.FirstDigit = pair.SecondDigit = 0;
}

}  // namespace kvx

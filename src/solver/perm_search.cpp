// perm_search.cpp: the permutation search over the two-choice boxes.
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
      records_(platform.Files()) {}

void PermSearch::Reset() {
  perm.SolutionsFound = 0;
  perm.PermsTried = 0;
  perm.TwoChoiceBoxesFound = 0;
  perm.BlanksAtStall = 0;
  lastTriedDropped_ = false;
}

void PermSearch::StartAfresh() {
  perm = {};
  records_.StartAfresh();
  perms_.StartAfresh();
  permTotal_ = 1;
  ofTotalCaption_.clear();
  for (std::string& caption : shownCaptions_) caption.clear();
  droppedPerm_ = -1;
  lastTriedDropped_ = false;
}

bool PermSearch::Start() {
  KeepStartingGrid();
  WriteStatusFile();
  {
    const ErrorContextScope writing(errors_, platform_.Files().Resolve(kRecordsFileName));
    WriteRecordsHead();
    if (!GoOn()) {
      records_.Close();
      return false;
    }
    records_.ColumnHeads(board_.BlankCount, board_.UnusedCount);
  }
  perms_.Prepare(perm);
  ShowPermLabels();
  return true;
}

void PermSearch::KeepStartingGrid() {
  board_.PermMode = 1;
  perm.DualBoxCount = 0;
  perm.BlanksAtStall = board_.BlankCount;
  perm.PermBaseGrid = board_.BoxValue;
  for (int b = 1; b <= topo::kBoxes; ++b) shownCaptions_[b] = main_.H1(b).Caption();
  rules_.CaptionsWritten = false;
}

void PermSearch::WriteStatusFile() {
  const ErrorContextScope writing(errors_, platform_.Files().Resolve(kStatusFileName));
  kvx::WriteStatusFile(platform_.Files(), board_.BoxValue);
}

void PermSearch::WriteRecordsHead() {
  records_.Create(kRecordsFileName, files_.ListSelectedFileName, platform_.DateText(), platform_.TimeText());
  const int found = PermEnumerator::CollectDualBoxes(board_.BoxChoices, perm);
  for (int k = 1; k <= perm.DualBoxCount; ++k) records_.BoxPair(perm.DualBoxes[k]);
  perm.TwoChoiceBoxesFound = found;
  records_.EndBoxPairs();
  if (found > PermState::kMaxDualBoxes) {
    platform_.ShowMessage(std::to_string(found) +
                              " boxes have exactly two choices, more than the 20 the search can " +
                              "take.\r\nOnly the first 20 of them, in box order, are tried.",
                          MessageKind::Information);
  }
  permTotal_ = PermEnumerator::Total(perm);
}

bool PermSearch::GoOn() {
  if (board_.PermGiven > 0) {
    perm.PermNumber = perm.GivenPermValue;
    return true;
  }
  if (permTotal_ > 16) {
    platform_.Beep();
    const Answer answer =
        platform_.Ask(Question::LongSearch,
                      std::to_string(permTotal_) +
                          " Perms to do which may take take some time\n\r\rDo you wish to continue?",
                      Buttons::YesNo, MessageKind::Warning);
    if (answer == Answer::No) return false;
  }
  perm.PermNumber = 0;
  return true;
}

void PermSearch::ShowPermLabels() {
  ofTotalCaption_ = " of " + std::to_string(permTotal_);
  ShowPermNumber();
  main_.Label3.SetVisible(true);
  main_.Label3A.SetVisible(true);
  main_.Label3B.SetVisible(true);
}

void PermSearch::PermToBinary() {
  PermEnumerator::ToBinary(perm);
}

bool PermSearch::ApplyPerm() {
  const bool placed = PermEnumerator::Apply(perm, board_.BoxValue);
  CheckLogicConflict();
  return placed;
}

bool PermSearch::ApplyNextPerm() {
  const bool placed = perms_.ApplyToStart(perm, board_.BoxValue);
  CheckLogicConflict();
  return placed;
}

void PermSearch::CheckLogicConflict() {
  board_.ConflictCount = PermEnumerator::LogicConflicts(board_.BoxValue);
}

void PermSearch::RestoreGrid() {
  board_.BoxValue = perm.PermBaseGrid;
  board_.BoxChoices.fill(0);
}

void PermSearch::RestoreCaptions() {
  if (!rules_.CaptionsWritten) return;
  for (int b = 1; b <= topo::kBoxes; ++b) main_.H1(b).SetCaption(shownCaptions_[b]);
  rules_.CaptionsWritten = false;
}

void PermSearch::ShowPermNumber() {
  main_.Label3.SetCaptionNumber(perm.PermNumber);
}

void PermSearch::RecordPerm() {
  ShowPermNumber();
  main_.Label3B.SetCaption(ofTotalCaption_);
  main_.Label3.SetVisible(true);
  main_.Label3A.SetVisible(true);
  main_.Label3B.SetVisible(true);
  main_.Label13.SetVisible(true);
  ++perm.PermsTried;
  const PermOutcome outcome = PermEnumerator::Judge(board_.BoxValue, board_.BlankCount, board_.UnusedCount);
  if (outcome.solution) {
    ++perm.SolutionsFound;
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

bool PermSearch::AdvancePerm() {
  if (board_.PermGiven > 0) return false;
  RestoreGrid();
  RestoreCaptions();
  ++perm.PermNumber;
  for (;;) {
    ShowPermNumber();
    main_.Label3.Refresh();
    // A search of a million perms takes seconds: the window keeps painting and answers a close meanwhile.
    platform_.KeepResponsive();
    if (perm.PermNumber == permTotal_) return false;
    // The check needs only the perm's digits against the starting grid, so a dropped perm touches nothing,
    // and the whole run of perms that share its repeat is dropped at once; the finish puts in the digits of
    // a dropped last perm, as applying it would have left them.
    if (const long long next = perms_.PastConflicts(perm.PermNumber); next != perm.PermNumber) {
      droppedPerm_ = next - 1;
      lastTriedDropped_ = true;
      perm.PermNumber = next;
      continue;
    }
    lastTriedDropped_ = false;
    PermToBinary();
    // The rule loop assesses this board first thing, so the assessment of this step is its.
    return ApplyNextPerm();
  }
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
  PermToBinary();
  ApplyPerm();
}

void PermSearch::SettleDroppedPerm() {
  if (!lastTriedDropped_) return;
  const long long tried = perm.PermNumber;
  perm.PermNumber = droppedPerm_;
  PermToBinary();
  ApplyPerm();
  choices_.FirstAssessment();
  perm.PermNumber = tried;
  lastTriedDropped_ = false;
}

void PermSearch::DropRecords() {
  records_.Drop();
}

}  // namespace kvx

// perm_search.cpp: the permutation search over the two-choice boxes.
#include "solver/perm_search.h"

#include <bit>
#include <charconv>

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
  PrepareConflictCheck();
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
  int found = 0;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const std::uint16_t choices = board_.BoxChoices[b];
    if (std::popcount(choices) != 2) continue;
    // Only the first 20 have room; the rest keep their choices for the rules.
    if (++found > PermState::kMaxDualBoxes) continue;
    DualBox& entry = perm.DualBoxes[++perm.DualBoxCount];
    entry = {std::countr_zero(choices) + 1, 16 - std::countl_zero(choices), b};
    records_.BoxPair(entry);
  }
  perm.TwoChoiceBoxesFound = found;
  records_.EndBoxPairs();
  if (found > PermState::kMaxDualBoxes) {
    platform_.ShowMessage(std::to_string(found) +
                              " boxes have exactly two choices, more than the 20 the search can " +
                              "take.\r\nOnly the first 20 of them, in box order, are tried.",
                          MessageKind::Information);
  }
  permTotal_ = 1LL << perm.DualBoxCount;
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

void PermSearch::PrepareConflictCheck() {
  // What the conflict check of a perm compares with: the rows and columns of the grid the search started
  // from, and where each two-choice box lies.
  baseConflicts_ = false;
  for (int i = 0; i < 9; ++i) {
    baseRows_[static_cast<std::size_t>(i)] = perm.PermBaseGrid.UnitDigits(topo::kRowUnit + i);
    baseColumns_[static_cast<std::size_t>(i)] = perm.PermBaseGrid.UnitDigits(topo::kColumnUnit + i);
    for (int d = 1; d <= 9; ++d) {
      if (perm.PermBaseGrid.Count(topo::kRowUnit + i, d) > 1 ||
          perm.PermBaseGrid.Count(topo::kColumnUnit + i, d) > 1)
        baseConflicts_ = true;
    }
  }
  for (int k = 1; k <= perm.DualBoxCount; ++k) {
    const int b = perm.DualBoxes[k].Box;
    dualRow_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(topo::RowOf(b) - 1);
    dualColumn_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(topo::ColumnOf(b) - 1);
  }
}

void PermSearch::ShowPermLabels() {
  ofTotalCaption_ = " of " + std::to_string(permTotal_);
  ShowPermNumber();
  main_.Label3.SetVisible(true);
  main_.Label3A.SetVisible(true);
  main_.Label3B.SetVisible(true);
}

void PermSearch::PermToBinary() {
  const int n = perm.DualBoxCount;
  perm.PermBinary.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    perm.PermBinary[static_cast<std::size_t>(i)] = ((perm.PermNumber >> (n - 1 - i)) & 1) ? '1' : '0';
  }
}

bool PermSearch::ApplyPerm() {
  bool placed = false;
  for (int k = perm.DualBoxCount; k >= 1; --k) {
    const DualBox& entry = perm.DualBoxes[k];
    const int digit =
        perm.PermBinary[static_cast<std::size_t>(k - 1)] == '0' ? entry.FirstDigit : entry.SecondDigit;
    if (digit > 0 && entry.Box != 0) {
      board_.BoxValue.Set(entry.Box, digit);
      placed = true;
    }
  }
  CheckLogicConflict();
  return placed;
}

void PermSearch::CheckLogicConflict() {
  // The repeated digits of every row, then those of the columns up to the first column that brings the count
  // above 0; the grid keeps each unit's repeats.
  const Grid& grid = board_.BoxValue;
  int count = 0;
  for (int r = 0; r < 9; ++r) count += grid.Repeats(topo::kRowUnit + r);
  for (int c = 0; c < 9; ++c) {
    count += grid.Repeats(topo::kColumnUnit + c);
    if (count > 0) break;
  }
  board_.ConflictCount = count;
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
  const auto end =
      std::to_chars(numberBuffer_.data(), numberBuffer_.data() + numberBuffer_.size(), perm.PermNumber).ptr;
  main_.Label3.SetCaption(
      std::string_view(numberBuffer_.data(), static_cast<std::size_t>(end - numberBuffer_.data())));
}

bool PermSearch::GridIsSolution() const {
  for (int unit = 0; unit < topo::kUnits; ++unit) {
    if (board_.BoxValue.UnitDigits(unit) != topo::kAllDigits) return false;
  }
  return true;
}

void PermSearch::RecordPerm() {
  ShowPermNumber();
  main_.Label3B.SetCaption(ofTotalCaption_);
  main_.Label3.SetVisible(true);
  main_.Label3A.SetVisible(true);
  main_.Label3B.SetVisible(true);
  main_.Label13.SetVisible(true);
  ++perm.PermsTried;
  const bool full = board_.UnusedCount == 0 && board_.BlankCount == 0;
  // A full grid is a solution only when no row, column or square repeats a digit: the first perm is not
  // screened, so it can fill the grid with repeats.
  const bool solution = full && GridIsSolution();
  if (solution) {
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
  const bool equalCounts = (!full || solution) && board_.UnusedCount == board_.BlankCount;
  records_.Record(solution, equalCounts, perm.PermNumber, board_.BlankCount, board_.UnusedCount,
                  perm.PermBinary);
  // While the window can take clicks between placements, the file on disk is kept whole.
  if (board_.InStepMode == 1) records_.Flush();
}

int PermSearch::PermConflictDepth(long long p) const {
  const int n = perm.DualBoxCount;
  if (baseConflicts_) return n == 0 ? 0 : 1;
  std::array<std::uint16_t, 9> rows = baseRows_;
  std::array<std::uint16_t, 9> columns = baseColumns_;
  for (int k = 1; k <= n; ++k) {
    const DualBox& entry = perm.DualBoxes[k];
    const int digit = ((p >> (n - k)) & 1) ? entry.SecondDigit : entry.FirstDigit;
    const std::uint16_t bit = topo::Bit(digit);
    std::uint16_t& row = rows[dualRow_[static_cast<std::size_t>(k)]];
    std::uint16_t& column = columns[dualColumn_[static_cast<std::size_t>(k)]];
    if ((row | column) & bit) return k;
    row |= bit;
    column |= bit;
  }
  return 0;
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
    // The check needs only the perm's digits against the starting grid, so a dropped perm touches nothing.
    // A repeat found at the k-th box repeats in every perm that shares the first k binary digits, so the
    // whole run of them is dropped at once; the finish puts in the digits of a dropped last perm, as applying
    // it would have left them.
    if (const int depth = PermConflictDepth(perm.PermNumber); depth > 0) {
      const int shift = perm.DualBoxCount - depth;
      const long long next = ((perm.PermNumber >> shift) + 1) << shift;
      droppedPerm_ = next - 1;
      lastTriedDropped_ = true;
      perm.PermNumber = next;
      continue;
    }
    lastTriedDropped_ = false;
    PermToBinary();
    // The rule loop assesses this board first thing, so the assessment of this step is its.
    return ApplyPerm();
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

// perm_search.cpp: the permutation search over the two-choice boxes: starting it, each perm's digits, the
// conflict check, recording and advancing.
#include <bit>
#include <charconv>

#include "solver/solver.h"

namespace kvx {

void Solver::StartPerms() {
  records_.Close();
  board_.PermMode = 1;
  perm.DualBoxCount = 0;
  perm.BlanksAtStall = board_.BlankCount;
  perm.PermBaseGrid = board_.BoxValue;
  for (int b = 1; b <= topo::kBoxes; ++b) shownCaptions_[static_cast<std::size_t>(b)] = main_.H1(b).Caption();
  rules_.CaptionsWritten = false;
  WriteStatusFile();

  errors_.ErrorContext = platform_.Files().Resolve(kRecordsFileName);
  records_.Create(kRecordsFileName);
  records_.Line("Records for " + files_.ListSelectedFileName + " " + platform_.DateText() + " " +
                platform_.TimeText());
  for (const char* line :
       {"", "**  = equal blanks and remainder", "##** = zero blanks and remainder",
        "Unshown Perms have grid logic conflict and are ignored", "", "Perms", "box pair"}) {
    records_.Line(line);
  }
  int found = 0;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const std::uint16_t choices = board_.BoxChoices[static_cast<std::size_t>(b)];
    if (std::popcount(choices) != 2) continue;
    // Only the first 20 have room; the rest keep their choices for the rules.
    if (++found > PermState::kMaxDualBoxes) continue;
    const int first = std::countr_zero(choices) + 1;
    const int second = 16 - std::countl_zero(choices);
    const char pair[] = {static_cast<char>('0' + b / 10), static_cast<char>('0' + b % 10), ' ', ' ', ' ',
                         static_cast<char>('0' + first),  static_cast<char>('0' + second)};
    records_.Line(std::string_view(pair, sizeof pair));
    DualBox& entry = perm.DualBoxes[static_cast<std::size_t>(++perm.DualBoxCount)];
    entry = {first, second, b};
  }
  perm.TwoChoiceBoxesFound = found;
  records_.Line("");
  if (found > PermState::kMaxDualBoxes) {
    platform_.ShowMessage(std::to_string(found) +
                              " boxes have exactly two choices, more than the 20 the search can " +
                              "take.\r\nOnly the first 20 of them, in box order, are tried.",
                          MessageKind::Information);
  }
  permTotal_ = 1LL << perm.DualBoxCount;
  if (board_.PermGiven > 0) {
    perm.PermNumber = perm.GivenPermValue;
  } else {
    rules_.ProgressFlag = 0;
    if (permTotal_ > 16) {
      platform_.Beep();
      const Answer answer =
          platform_.Ask(std::to_string(permTotal_) +
                            " Perms to do which may take take some time\n\r\rDo you wish to continue?",
                        Buttons::YesNo, MessageKind::Warning);
      if (answer == Answer::No) {
        rules_.ProgressFlag = 1;
        records_.Close();
        errors_.ErrorContext.clear();
        return;
      }
    }
    perm.PermNumber = 0;
  }
  records_.Line("Perm\tUnfilled\tUnused\tBinary");
  records_.Line(" \t" + std::to_string(board_.BlankCount) + "\t\t" + std::to_string(board_.UnusedCount) +
                "\tbefore perms");
  errors_.ErrorContext.clear();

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
    const int b = perm.DualBoxes[static_cast<std::size_t>(k)].Box;
    dualRow_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(topo::RowOf(b) - 1);
    dualColumn_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(topo::ColumnOf(b) - 1);
  }
  ofTotalCaption_ = " of " + std::to_string(permTotal_);
  ShowPermNumber();
  main_.Label3.SetVisible(true);
  main_.Label3A.SetVisible(true);
  main_.Label3B.SetVisible(true);
}

void Solver::PermToBinary() {
  const int n = perm.DualBoxCount;
  perm.PermBinary.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    perm.PermBinary[static_cast<std::size_t>(i)] = ((perm.PermNumber >> (n - 1 - i)) & 1) ? '1' : '0';
  }
}

void Solver::ApplyPerm() {
  rules_.ProgressFlag = 0;
  for (int k = perm.DualBoxCount; k >= 1; --k) {
    const DualBox& entry = perm.DualBoxes[static_cast<std::size_t>(k)];
    const int digit =
        perm.PermBinary[static_cast<std::size_t>(k - 1)] == '0' ? entry.FirstDigit : entry.SecondDigit;
    if (digit > 0 && entry.Box != 0) {
      board_.BoxValue.Set(entry.Box, digit);
      rules_.ProgressFlag = 1;
    }
  }
  CheckLogicConflict();
}

void Solver::CheckLogicConflict() {
  const Grid& grid = board_.BoxValue;
  int count = 0;
  for (int r = 0; r < 9; ++r) {
    for (int d = 1; d <= 9; ++d) count += grid.Count(topo::kRowUnit + r, d) > 1 ? 1 : 0;
  }
  for (int c = 0; c < 9; ++c) {
    for (int d = 1; d <= 9; ++d) count += grid.Count(topo::kColumnUnit + c, d) > 1 ? 1 : 0;
    if (count > 0) break;
  }
  board_.ConflictCount = count;
}

void Solver::RestoreGrid() {
  board_.BoxValue = perm.PermBaseGrid;
  board_.BoxChoices.fill(0);
}

void Solver::RestoreCaptions() {
  if (!rules_.CaptionsWritten) return;
  for (int b = 1; b <= topo::kBoxes; ++b) main_.H1(b).SetCaption(shownCaptions_[static_cast<std::size_t>(b)]);
  rules_.CaptionsWritten = false;
}

void Solver::ShowPermNumber() {
  const auto end =
      std::to_chars(numberBuffer_.data(), numberBuffer_.data() + numberBuffer_.size(), perm.PermNumber).ptr;
  main_.Label3.SetCaption(
      std::string_view(numberBuffer_.data(), static_cast<std::size_t>(end - numberBuffer_.data())));
}

bool Solver::GridIsSolution() const {
  for (int unit = 0; unit < topo::kUnits; ++unit) {
    if (board_.BoxValue.UnitDigits(unit) != topo::kAllDigits) return false;
  }
  return true;
}

void Solver::RecordPerm() {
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
  recordLine_.clear();
  if (solution) {
    ++perm.SolutionsFound;
    main_.Label9.SetCaption("Possible solution at Perm " + main_.Label3.Caption());
    main_.Label9.SetVisible(true);
    if (!main_.Label14.Visible()) {
      main_.Label14.SetCaption(platform_.TimeText());
      main_.Label14.SetVisible(true);
    }
    for (int b = 1; b <= topo::kBoxes; ++b) {
      std::string& shown = shownCaptions_[static_cast<std::size_t>(b)];
      shown = board_.BoxValue.Text(b);
      main_.H1(b).SetCaption(shown);
    }
    rules_.CaptionsWritten = false;
    recordLine_ += "##";
  }
  if (!full || solution) {
    if (board_.UnusedCount == board_.BlankCount) recordLine_ += "**";
  }
  char* const start = numberBuffer_.data();
  char* const stop = start + numberBuffer_.size();
  recordLine_.append(start,
                     static_cast<std::size_t>(std::to_chars(start, stop, perm.PermNumber).ptr - start));
  recordLine_ += '\t';
  recordLine_.append(start,
                     static_cast<std::size_t>(std::to_chars(start, stop, board_.BlankCount).ptr - start));
  recordLine_ += "\t\t";
  recordLine_.append(start,
                     static_cast<std::size_t>(std::to_chars(start, stop, board_.UnusedCount).ptr - start));
  recordLine_ += '\t';
  recordLine_ += perm.PermBinary;
  records_.Line(recordLine_);
  // While the window can take clicks between placements, the file on disk is kept whole.
  if (board_.InStepMode == 1) records_.Flush();
}

int Solver::PermConflictDepth(long long p) const {
  const int n = perm.DualBoxCount;
  if (baseConflicts_) return n == 0 ? 0 : 1;
  std::array<std::uint16_t, 9> rows = baseRows_;
  std::array<std::uint16_t, 9> columns = baseColumns_;
  for (int k = 1; k <= n; ++k) {
    const DualBox& entry = perm.DualBoxes[static_cast<std::size_t>(k)];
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

bool Solver::AdvancePerm() {
  if (board_.PermGiven > 0) return false;
  RestoreGrid();
  RestoreCaptions();
  ++perm.PermNumber;
  for (;;) {
    ShowPermNumber();
    main_.Label3.Refresh();
    if (perm.PermNumber == permTotal_) return false;
    rules_.ProgressFlag = 0;
    // The check needs only the perm's digits against the starting grid, so a dropped perm touches nothing.
    // A repeat found at the k-th box repeats in every perm that shares the first k binary digits, so the
    // whole run of them is dropped at once; Finish puts in the digits of a dropped last perm, as applying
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
    ApplyPerm();
    // The rule loop assesses this board first thing, so the assessment of this step is its.
    return rules_.ProgressFlag == 1;
  }
}

}  // namespace kvx

// perm_enumerator.cpp: the perms of a search, their digits, their conflicts and the grids they leave.
#include "solver/perm_enumerator.h"

#include <bit>

namespace kvx {

int PermEnumerator::CollectDualBoxes(const BoxArray<std::uint16_t>& choices, PermState& perm) {
  perm.DualBoxCount = 0;
  int found = 0;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const std::uint16_t digits = choices[b];
    if (std::popcount(digits) != 2) continue;
    // Only the first 20 have room; the rest keep their choices for the rules.
    if (++found > PermState::kMaxDualBoxes) continue;
    perm.DualBoxes[++perm.DualBoxCount] = {std::countr_zero(digits) + 1, 16 - std::countl_zero(digits), b};
  }
  return found;
}

void PermEnumerator::ToBinary(PermState& perm) {
  const int n = perm.DualBoxCount;
  perm.PermBinary.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    perm.PermBinary[static_cast<std::size_t>(i)] = ((perm.PermNumber >> (n - 1 - i)) & 1) ? '1' : '0';
  }
}

bool PermEnumerator::Apply(const PermState& perm, Grid& grid) {
  bool placed = false;
  for (int k = perm.DualBoxCount; k >= 1; --k) {
    const DualBox& entry = perm.DualBoxes[k];
    const int digit =
        perm.PermBinary[static_cast<std::size_t>(k - 1)] == '0' ? entry.FirstDigit : entry.SecondDigit;
    if (digit > 0 && entry.Box != 0) {
      grid.Set(entry.Box, digit);
      placed = true;
    }
  }
  return placed;
}

int PermEnumerator::LogicConflicts(const Grid& grid) {
  // The grid keeps each unit's repeats.
  int count = 0;
  for (int r = 0; r < 9; ++r) count += grid.Repeats(topo::kRowUnit + r);
  for (int c = 0; c < 9; ++c) {
    count += grid.Repeats(topo::kColumnUnit + c);
    if (count > 0) break;
  }
  return count;
}

PermOutcome PermEnumerator::Judge(const Grid& grid, int blanks, int unused) {
  const bool full = unused == 0 && blanks == 0;
  // A full grid is a solution only when no row, column or square repeats a digit: the first perm is not
  // screened, so it can fill the grid with repeats.
  bool solution = full;
  for (int unit = 0; solution && unit < topo::kUnits; ++unit)
    solution = grid.UnitDigits(unit) == topo::kAllDigits;
  return {solution, (!full || solution) && unused == blanks};
}

void PermEnumerator::Prepare(const PermState& perm) {
  const Grid& base = perm.PermBaseGrid;
  n_ = perm.DualBoxCount;
  baseConflicts_ = false;
  for (int i = 0; i < 9; ++i) {
    baseRows_[static_cast<std::size_t>(i)] = base.UnitDigits(topo::kRowUnit + i);
    baseColumns_[static_cast<std::size_t>(i)] = base.UnitDigits(topo::kColumnUnit + i);
    if (base.Repeats(topo::kRowUnit + i) > 0 || base.Repeats(topo::kColumnUnit + i) > 0)
      baseConflicts_ = true;
  }
  for (int k = 1; k <= n_; ++k) {
    const DualBox& entry = perm.DualBoxes[k];
    boxes_[static_cast<std::size_t>(k)] = entry;
    row_[static_cast<std::size_t>(k)] = topo::kUnitTable.place[static_cast<std::size_t>(entry.Box)].row;
    column_[static_cast<std::size_t>(k)] = topo::kUnitTable.place[static_cast<std::size_t>(entry.Box)].column;
  }
}

int PermEnumerator::ConflictDepth(long long p) const {
  if (baseConflicts_) return n_ == 0 ? 0 : 1;
  std::array<std::uint16_t, 9> rows = baseRows_;
  std::array<std::uint16_t, 9> columns = baseColumns_;
  for (int k = 1; k <= n_; ++k) {
    const DualBox& entry = boxes_[static_cast<std::size_t>(k)];
    const int digit = ((p >> (n_ - k)) & 1) ? entry.SecondDigit : entry.FirstDigit;
    const std::uint16_t bit = topo::Bit(digit);
    std::uint16_t& row = rows[row_[static_cast<std::size_t>(k)]];
    std::uint16_t& column = columns[column_[static_cast<std::size_t>(k)]];
    if ((row | column) & bit) return k;
    row |= bit;
    column |= bit;
  }
  return 0;
}

long long PermEnumerator::PastConflicts(long long p) const {
  const int depth = ConflictDepth(p);
  if (depth == 0) return p;
  // A repeat found at the k-th box repeats in every perm that shares the first k binary digits.
  const int shift = n_ - depth;
  return ((p >> shift) + 1) << shift;
}

}  // namespace kvx

// grid.h: the digits of the 81 boxes, with the digits standing in each row, column and square kept beside
// them so that an assessment reads three masks per box instead of 27 boxes, and the blank boxes kept as a
// count and a set of box bits, so nothing is rescanned for them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/numbered.h"
#include "board/topology.h"

namespace kvx {

// Per-box arrays keep the 1..81 numbering.
template <class T>
using BoxArray = Numbered<T, topo::kBoxes>;

class Grid {
 public:
  // The digit in box b, 0 for a blank box.
  int operator[](int box) const { return value_[static_cast<std::size_t>(box)]; }
  bool Blank(int box) const { return value_[static_cast<std::size_t>(box)] == 0; }
  // The text of the box: "" for a blank box, else its digit.
  std::string Text(int box) const { return std::string(TextView(box)); }
  std::string_view TextView(int box) const {
    return std::string_view("0123456789").substr(static_cast<std::size_t>((*this)[box]), (*this)[box] != 0);
  }
  // Row r (1..9) as nine characters, `blank` standing for an empty box.
  std::string RowText(int row, char blank) const;
  // Puts digit 0..9 into box b (0 empties it).
  void Set(int box, int digit);
  void Clear() { *this = Grid{}; }
  // The digits standing in a unit, or in any unit of box b.
  std::uint16_t UnitDigits(int unit) const { return mask_[static_cast<std::size_t>(unit)]; }
  std::uint16_t SeenFrom(int box) const {
    const auto& u = topo::kUnitTable.unitsOf[static_cast<std::size_t>(box)];
    return static_cast<std::uint16_t>(mask_[u[0]] | mask_[u[1]] | mask_[u[2]]);
  }
  // How many boxes of a unit hold digit d.
  int Count(int unit, int digit) const {
    return count_[static_cast<std::size_t>(unit)][static_cast<std::size_t>(digit)];
  }
  int BlankCount() const { return blankCount_; }
  // The blank boxes as bits, box b at bit b-1 of the first word (b <= 64) or bit b-65 of the second.
  const std::array<std::uint64_t, 2>& BlankBits() const { return blankBits_; }
  // The digits of boxes 1 onwards, 0 for a blank box; the entries past box 81 pad the array so that a row
  // of nine can be read sixteen entries at a time.
  const std::uint8_t* Digits() const { return value_.data(); }
  // The digits of the nine columns, then those of the squares: sixteen entries can be read from the first.
  const std::uint16_t* ColumnDigits() const { return mask_.data() + topo::kColumnUnit; }
  // How many digits a unit holds more than once.
  int Repeats(int unit) const { return repeats_[static_cast<std::size_t>(unit)]; }

  friend bool operator==(const Grid& a, const Grid& b) { return a.value_ == b.value_; }

 private:
  std::array<std::uint8_t, topo::kBoxes + 1 + 16> value_{};
  std::array<std::array<std::uint8_t, 10>, topo::kUnits> count_{};
  std::array<std::uint16_t, topo::kUnits> mask_{};
  int blankCount_ = topo::kBoxes;
  std::array<std::uint64_t, 2> blankBits_{~std::uint64_t{0}, (std::uint64_t{1} << (topo::kBoxes - 64)) - 1};
  std::array<std::uint8_t, topo::kUnits> repeats_{};
};

inline std::string Grid::RowText(int row, char blank) const {
  std::string text(9, blank);
  for (int c = 1; c <= 9; ++c) {
    const int d = (*this)[topo::BoxAt(row, c)];
    if (d != 0) text[static_cast<std::size_t>(c - 1)] = static_cast<char>('0' + d);
  }
  return text;
}

inline void Grid::Set(int box, int digit) {
  const auto b = static_cast<std::size_t>(box);
  const int old = value_[b];
  if (old == digit) return;
  const auto& units = topo::kUnitTable.unitsOf[b];
  const topo::BoxPlace& at = topo::kUnitTable.place[b];
  if (old == 0) {
    // A digit into a blank box, as the rules and the perms put them in: nothing leaves.
    const std::uint16_t bit = topo::Bit(digit);
    for (const std::uint8_t unit : units) {
      const int before = count_[unit][static_cast<std::size_t>(digit)]++;
      mask_[unit] |= bit;
      repeats_[unit] = static_cast<std::uint8_t>(repeats_[unit] + (before == 1 ? 1 : 0));
    }
    value_[b] = static_cast<std::uint8_t>(digit);
    blankBits_[at.word] ^= std::uint64_t{1} << at.bit;
    --blankCount_;
    return;
  }
  for (const std::uint8_t unit : units) {
    const int left = --count_[unit][static_cast<std::size_t>(old)];
    if (left == 0) mask_[unit] &= static_cast<std::uint16_t>(~topo::Bit(old));
    if (left == 1) --repeats_[unit];
    if (digit != 0) {
      const int before = count_[unit][static_cast<std::size_t>(digit)]++;
      if (before == 0) mask_[unit] |= topo::Bit(digit);
      if (before == 1) ++repeats_[unit];
    }
  }
  value_[b] = static_cast<std::uint8_t>(digit);
  if (digit == 0) {
    blankBits_[at.word] ^= std::uint64_t{1} << at.bit;
    ++blankCount_;
  }
}

}  // namespace kvx

// grid.h: the digits of the 81 boxes, with the digits standing in each row, column and square kept beside
// them so that an assessment reads three masks per box instead of 27 boxes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/topology.h"

namespace kvx {

class Grid {
 public:
  // The digit in box b, 0 for a blank box.
  int operator[](int box) const { return value_[static_cast<std::size_t>(box)]; }
  bool Blank(int box) const { return value_[static_cast<std::size_t>(box)] == 0; }
  // The text of the box: "" for a blank box, else its digit.
  std::string Text(int box) const;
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

  friend bool operator==(const Grid& a, const Grid& b) { return a.value_ == b.value_; }

 private:
  std::array<std::uint8_t, topo::kBoxes + 1> value_{};
  std::array<std::array<std::uint8_t, 10>, topo::kUnits> count_{};
  std::array<std::uint16_t, topo::kUnits> mask_{};
};

inline std::string Grid::Text(int box) const {
  const int d = (*this)[box];
  return d == 0 ? std::string() : std::string(1, static_cast<char>('0' + d));
}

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
  for (const std::uint8_t unit : topo::kUnitTable.unitsOf[b]) {
    if (old != 0 && --count_[unit][old] == 0) mask_[unit] &= static_cast<std::uint16_t>(~topo::Bit(old));
    if (digit != 0 && count_[unit][digit]++ == 0) mask_[unit] |= topo::Bit(digit);
  }
  value_[b] = static_cast<std::uint8_t>(digit);
}

}  // namespace kvx

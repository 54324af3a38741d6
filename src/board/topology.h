// topology.h: the board as data: the 27 units (rows, columns, squares) and the units of every box, so every
// rule and check loops the same way over all three kinds.
#pragma once

#include <array>
#include <cstdint>

namespace kvx::topo {

inline constexpr int kBoxes = 81;
// Unit numbers: rows 0..8, columns 9..17, squares 18..26.
inline constexpr int kRowUnit = 0;
inline constexpr int kColumnUnit = 9;
inline constexpr int kSquareUnit = 18;
inline constexpr int kUnits = 27;

constexpr int RowOf(int box) {
  return (box - 1) / 9 + 1;
}
constexpr int ColumnOf(int box) {
  return (box - 1) % 9 + 1;
}
constexpr int SquareOf(int box) {
  return 3 * ((RowOf(box) - 1) / 3) + (ColumnOf(box) - 1) / 3 + 1;
}
constexpr int BoxAt(int row, int column) {
  return 9 * (row - 1) + column;
}
// The top-left box of square s: 1, 4, 7, 28, 31, 34, 55, 58, 61.
constexpr int SquareFirstBox(int square) {
  return 27 * ((square - 1) / 3) + 3 * ((square - 1) % 3) + 1;
}
constexpr std::uint16_t Bit(int digit) {
  return static_cast<std::uint16_t>(1u << (digit - 1));
}
inline constexpr std::uint16_t kAllDigits = 0x1FF;

// Where a box lies, read from a table where the hot paths would otherwise divide.
struct BoxPlace {
  std::uint8_t row = 0, column = 0, square = 0;  // 0..8 each
  std::uint8_t band = 0;                         // 0..2, the three rows of its square
  std::uint8_t squareColumn = 0;                 // 0, 3 or 6: the first column of its square
  std::uint8_t word = 0;                         // the box's bit: bit `bit` of word `word` of an 81-bit set
  std::uint8_t bit = 0;
};

struct UnitTable {
  // The nine boxes of each unit: a row left to right, a column top to bottom, a square row by row.
  std::array<std::array<std::uint8_t, 9>, kUnits> boxes{};
  // The row, column and square unit of each box 1..81.
  std::array<std::array<std::uint8_t, 3>, kBoxes + 1> unitsOf{};
  // The 20 boxes that share a row, a column or a square with each box 1..81: its row, then its column, then
  // the four of its square in neither.
  std::array<std::array<std::uint8_t, 20>, kBoxes + 1> peers{};
  std::array<BoxPlace, kBoxes + 1> place{};
};

constexpr UnitTable MakeUnitTable() {
  UnitTable t{};
  for (int i = 0; i < 9; ++i) {
    for (int k = 0; k < 9; ++k) {
      t.boxes[kRowUnit + i][k] = static_cast<std::uint8_t>(BoxAt(i + 1, k + 1));
      t.boxes[kColumnUnit + i][k] = static_cast<std::uint8_t>(BoxAt(k + 1, i + 1));
      t.boxes[kSquareUnit + i][k] = static_cast<std::uint8_t>(SquareFirstBox(i + 1) + 9 * (k / 3) + k % 3);
    }
  }
  for (int b = 1; b <= kBoxes; ++b) {
    t.unitsOf[b] = {static_cast<std::uint8_t>(kRowUnit + RowOf(b) - 1),
                    static_cast<std::uint8_t>(kColumnUnit + ColumnOf(b) - 1),
                    static_cast<std::uint8_t>(kSquareUnit + SquareOf(b) - 1)};
    t.place[b] = {static_cast<std::uint8_t>(RowOf(b) - 1),
                  static_cast<std::uint8_t>(ColumnOf(b) - 1),
                  static_cast<std::uint8_t>(SquareOf(b) - 1),
                  static_cast<std::uint8_t>((RowOf(b) - 1) / 3),
                  static_cast<std::uint8_t>(3 * ((ColumnOf(b) - 1) / 3)),
                  static_cast<std::uint8_t>((b - 1) / 64),
                  static_cast<std::uint8_t>((b - 1) % 64)};
    int n = 0;
    for (int p = 1; p <= kBoxes; ++p) {
      if (p != b && RowOf(p) == RowOf(b)) t.peers[b][n++] = static_cast<std::uint8_t>(p);
    }
    for (int p = 1; p <= kBoxes; ++p) {
      if (p != b && ColumnOf(p) == ColumnOf(b)) t.peers[b][n++] = static_cast<std::uint8_t>(p);
    }
    for (int p = 1; p <= kBoxes; ++p) {
      if (SquareOf(p) == SquareOf(b) && RowOf(p) != RowOf(b) && ColumnOf(p) != ColumnOf(b))
        t.peers[b][n++] = static_cast<std::uint8_t>(p);
    }
  }
  return t;
}

inline constexpr UnitTable kUnitTable = MakeUnitTable();

}  // namespace kvx::topo

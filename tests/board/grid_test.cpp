// grid_test.cpp: the digits of the boxes and what is kept beside them, against the same digits counted
// afresh, however they were put in.
#include <random>

#include <gtest/gtest.h>

#include "board/grid.h"

namespace kvx {
namespace {

// Every unit's digits, counts and repeats, and the blanks, counted from the boxes alone.
void ExpectKeptAsCounted(const Grid& grid) {
  int blanks = 0;
  std::array<std::uint64_t, 2> blankBits{};
  for (int b = 1; b <= topo::kBoxes; ++b) {
    if (grid[b] != 0) continue;
    ++blanks;
    blankBits[static_cast<std::size_t>((b - 1) / 64)] |= std::uint64_t{1} << ((b - 1) % 64);
  }
  EXPECT_EQ(grid.BlankCount(), blanks);
  EXPECT_EQ(grid.BlankBits(), blankBits);
  for (int unit = 0; unit < topo::kUnits; ++unit) {
    std::array<int, 10> counts{};
    for (const std::uint8_t b : topo::kUnitTable.boxes[static_cast<std::size_t>(unit)]) ++counts[grid[b]];
    std::uint16_t digits = 0;
    int repeats = 0;
    for (int d = 1; d <= 9; ++d) {
      ASSERT_EQ(grid.Count(unit, d), counts[d]) << "unit " << unit << " digit " << d;
      if (counts[d] > 0) digits = static_cast<std::uint16_t>(digits | topo::Bit(d));
      if (counts[d] > 1) ++repeats;
    }
    ASSERT_EQ(grid.UnitDigits(unit), digits) << "unit " << unit;
    ASSERT_EQ(grid.Repeats(unit), repeats) << "unit " << unit;
  }
}

// Digits put into blank boxes, as the rules put them, mixed with digits set over others and boxes emptied, as
// a person's keys and the square rule's contradictions do; the grid read now and then between.
TEST(GridTest, WhatIsKeptBesideTheDigitsIsWhatCountingThemGives) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  for (int round = 0; round < 300; ++round) {
    Grid grid;
    for (int step = 0; step < 120; ++step) {
      const int box = static_cast<int>(random() % 81) + 1;
      const int digit = static_cast<int>(random() % 10);
      grid.Set(box, digit);
      if (random() % 16 == 0) {
        SCOPED_TRACE(::testing::Message() << "round " << round << " step " << step);
        ExpectKeptAsCounted(grid);
        const Grid copy = grid;
        ExpectKeptAsCounted(copy);
      }
    }
    ExpectKeptAsCounted(grid);
  }
}

}  // namespace
}  // namespace kvx

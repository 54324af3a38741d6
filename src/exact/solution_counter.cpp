// solution_counter.cpp: a depth-first search over the digits each row, column and square already holds, as
// bit sets, trying first the blank box with the fewest digits left to it. A box with no digit left, or a
// digit with no place left in a unit, ends that branch; a box with one digit, or a digit with one place, is
// filled without a choice, so the search also propagates every forced digit.
#include "exact/solution_counter.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace kvx::exact {
namespace {

// How many digits a set of them holds, from a table: std::popcount is a call to a library routine where the
// processor's instruction is not enabled, as on a plain x86-64 build, and this count is made at every blank
// box of every step (measured in one run on one core over exact_bench's 2000 puzzles: 15.8 us a puzzle
// with the call, 10.6 with the table).
constexpr std::array<std::uint8_t, topo::kAllDigits + 1> kDigitCount = [] {
  std::array<std::uint8_t, topo::kAllDigits + 1> count{};
  for (std::size_t set = 1; set < count.size(); ++set)
    count[set] = static_cast<std::uint8_t>(count[set / 2] + set % 2);
  return count;
}();

// The counter takes boxes and digits in their order; a random grid draws both.
struct InOrder {
  static constexpr bool kDrawn = false;
  static std::uint64_t Below(std::uint64_t) { return 0; }
};
struct Drawn {
  static constexpr bool kDrawn = true;
  // A number 0..n-1 from the engine's next output: the engine's outputs are the same on every host, and so
  // is this, where std::uniform_int_distribution is not. Its bias, below n / 2^64, is of no account.
  std::uint64_t Below(std::uint64_t n) { return random() % n; }
  std::mt19937_64& random;
};

class Search {
 public:
  // Puts a digit 1..9 into box b; false when its row, column or square holds it already.
  bool Give(int box, int digit) {
    const std::uint16_t bit = topo::Bit(digit);
    if ((Held(box) & bit) != 0) return false;
    Hold(box, bit);
    return true;
  }

  // Fills the blank boxes, stopping once `limit` solutions are found; the first is kept.
  template <class Order>
  void Run(Order& order, int limit) {
    blanks_ = 0;
    for (int b = 1; b <= topo::kBoxes; ++b) {
      if (digit_[b] == 0) blank_[static_cast<std::size_t>(blanks_++)] = static_cast<std::uint8_t>(b);
    }
    limit_ = limit;
    Down(0, order);
  }

  int Solutions() const { return solutions_; }
  const BoxArray<int>& First() const { return first_; }

 private:
  // The digits the units of box b hold.
  std::uint16_t Held(int box) const {
    const auto& units = topo::kUnitTable.unitsOf[static_cast<std::size_t>(box)];
    return static_cast<std::uint16_t>(unit_[units[0]] | unit_[units[1]] | unit_[units[2]]);
  }
  void Hold(int box, std::uint16_t bit) {
    for (const std::uint8_t unit : topo::kUnitTable.unitsOf[static_cast<std::size_t>(box)])
      unit_[unit] |= bit;
    digit_[box] = std::countr_zero(bit) + 1;
    left_[box] = 0;
  }
  void Release(int box, std::uint16_t bit) {
    for (const std::uint8_t unit : topo::kUnitTable.unitsOf[static_cast<std::size_t>(box)])
      unit_[unit] = static_cast<std::uint16_t>(unit_[unit] & ~bit);
    digit_[box] = 0;
  }

  // Boxes blank_[0..depth) are filled; the rest are blank.
  template <class Order>
  void Down(int depth, Order& order) {
    if (depth == blanks_) {
      if (++solutions_ == 1) first_ = digit_;
      return;
    }
    // The digits left to every blank box, and the most constrained of them; among ties a random grid draws
    // one, each tie replacing the choice with chance 1/ties, so every tie is as likely.
    BoxArray<std::uint16_t>& left = left_;
    int best = depth;
    int fewest = 10;
    int ties = 0;
    for (int i = depth; i < blanks_; ++i) {
      const int box = blank_[static_cast<std::size_t>(i)];
      left[box] = static_cast<std::uint16_t>(~Held(box) & topo::kAllDigits);
      const int count = kDigitCount[left[box]];
      if (count < fewest) {
        fewest = count;
        best = i;
        ties = 1;
        if (count == 0) return;
      } else if (Order::kDrawn && count == fewest && order.Below(static_cast<std::uint64_t>(++ties)) == 0) {
        best = i;
      }
    }
    std::uint16_t tries = left[blank_[static_cast<std::size_t>(best)]];
    if (fewest > 1) {
      // A digit with one place left in a unit goes there; a digit with none ends the branch. This halves
      // the count of the 2000 mixed puzzles of exact_bench: 21 us a puzzle without it, 11 with it.
      for (int unit = 0; unit < topo::kUnits; ++unit) {
        std::uint16_t once = 0;
        std::uint16_t twice = 0;
        for (const std::uint8_t box : topo::kUnitTable.boxes[static_cast<std::size_t>(unit)]) {
          twice = static_cast<std::uint16_t>(twice | (once & left[box]));
          once = static_cast<std::uint16_t>(once | left[box]);
        }
        if ((once | unit_[static_cast<std::size_t>(unit)]) != topo::kAllDigits) return;
        const auto single = static_cast<std::uint16_t>(once & ~twice);
        if (single == 0) continue;
        tries = static_cast<std::uint16_t>(single & -single);
        for (const std::uint8_t box : topo::kUnitTable.boxes[static_cast<std::size_t>(unit)]) {
          if ((left[box] & tries) != 0) best = PlaceOf(box, depth);
        }
        break;
      }
    }
    std::swap(blank_[static_cast<std::size_t>(depth)], blank_[static_cast<std::size_t>(best)]);
    const int box = blank_[static_cast<std::size_t>(depth)];
    if constexpr (Order::kDrawn) {
      // The digits in an order drawn by a Fisher-Yates shuffle.
      std::array<std::uint16_t, 9> bits{};
      int n = 0;
      for (; tries != 0; tries = static_cast<std::uint16_t>(tries & (tries - 1)))
        bits[static_cast<std::size_t>(n++)] = static_cast<std::uint16_t>(tries & -tries);
      for (int i = n - 1; i > 0; --i) {
        std::swap(bits[static_cast<std::size_t>(i)],
                  bits[static_cast<std::size_t>(order.Below(static_cast<std::uint64_t>(i + 1)))]);
      }
      for (int i = 0; i < n && solutions_ < limit_; ++i)
        Try(depth, box, bits[static_cast<std::size_t>(i)], order);
    } else {
      for (; tries != 0 && solutions_ < limit_; tries = static_cast<std::uint16_t>(tries & (tries - 1)))
        Try(depth, box, static_cast<std::uint16_t>(tries & -tries), order);
    }
  }
  template <class Order>
  void Try(int depth, int box, std::uint16_t bit, Order& order) {
    Hold(box, bit);
    Down(depth + 1, order);
    Release(box, bit);
  }
  // Where a blank box stands among blank_[depth..].
  int PlaceOf(int box, int depth) const {
    int i = depth;
    while (blank_[static_cast<std::size_t>(i)] != box) ++i;
    return i;
  }

  BoxArray<int> digit_{};
  // The digits each unit holds: rows 0..8, columns 9..17, squares 18..26.
  std::array<std::uint16_t, topo::kUnits> unit_{};
  std::array<std::uint8_t, topo::kBoxes> blank_{};
  int blanks_ = 0;
  int limit_ = 2;
  int solutions_ = 0;
  BoxArray<int> first_{};
  // The digits left to each blank box, as the step now being taken found them; 0 for a filled box. A step
  // reads them only before it goes down, so the steps below it may overwrite them (kept here rather than
  // made anew at each step: 7.9 us a puzzle with a new one, 6.9 with this, in one run on one core).
  BoxArray<std::uint16_t> left_{};
};

template <class DigitOf>
Counted Count(DigitOf digitOf) {
  Search search;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const int digit = digitOf(b);
    if (digit == 0) continue;
    if (digit < 0 || digit > 9 || !search.Give(b, digit)) return {};
  }
  InOrder order;
  search.Run(order, 2);
  Counted counted;
  counted.solutions = search.Solutions();
  if (counted.solutions == 1) counted.solution = search.First();
  return counted;
}

}  // namespace

Counted CountSolutions(const Grid& grid) {
  return Count([&grid](int box) { return grid[box]; });
}

Counted CountSolutions(const BoxArray<int>& digits) {
  return Count([&digits](int box) { return digits[box]; });
}

BoxArray<int> RandomFullGrid(std::mt19937_64& random) {
  Search search;
  Drawn order{random};
  search.Run(order, 1);
  return search.First();
}

}  // namespace kvx::exact

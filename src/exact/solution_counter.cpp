// solution_counter.cpp: a depth-first search over the digits each row, column and square already holds, as
// bit sets, trying first the blank box with the fewest digits left to it. A box with none left ends that
// branch; a box with one is filled at no cost, so the search also propagates every forced digit.
#include "exact/solution_counter.h"

#include <array>
#include <bit>
#include <cstdint>

namespace kvx::exact {
namespace {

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
    const topo::BoxPlace& at = topo::kUnitTable.place[box];
    const std::uint16_t bit = topo::Bit(digit);
    if (((row_[at.row] | column_[at.column] | square_[at.square]) & bit) != 0) return false;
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
  std::uint16_t Left(int box) const {
    const topo::BoxPlace& at = topo::kUnitTable.place[box];
    return static_cast<std::uint16_t>(~(row_[at.row] | column_[at.column] | square_[at.square]) &
                                      topo::kAllDigits);
  }
  void Hold(int box, std::uint16_t bit) {
    const topo::BoxPlace& at = topo::kUnitTable.place[box];
    row_[at.row] |= bit;
    column_[at.column] |= bit;
    square_[at.square] |= bit;
    digit_[box] = std::countr_zero(bit) + 1;
  }
  void Release(int box, std::uint16_t bit) {
    const topo::BoxPlace& at = topo::kUnitTable.place[box];
    const auto keep = static_cast<std::uint16_t>(~bit);
    row_[at.row] &= keep;
    column_[at.column] &= keep;
    square_[at.square] &= keep;
    digit_[box] = 0;
  }

  // Boxes blank_[0..depth) are filled; the rest are blank.
  template <class Order>
  void Down(int depth, Order& order) {
    if (depth == blanks_) {
      if (++solutions_ == 1) first_ = digit_;
      return;
    }
    // The most constrained blank box, moved to blank_[depth]; among ties a random grid draws one, each
    // tie replacing the choice with chance 1/ties, so every tie is as likely.
    int best = depth;
    int fewest = 10;
    int ties = 0;
    for (int i = depth; i < blanks_; ++i) {
      const int count = std::popcount(Left(blank_[static_cast<std::size_t>(i)]));
      if (count < fewest) {
        fewest = count;
        best = i;
        ties = 1;
        if (count <= 1 && !Order::kDrawn) break;
      } else if (Order::kDrawn && count == fewest && order.Below(static_cast<std::uint64_t>(++ties)) == 0) {
        best = i;
      }
    }
    if (fewest == 0) return;
    std::swap(blank_[static_cast<std::size_t>(depth)], blank_[static_cast<std::size_t>(best)]);
    const int box = blank_[static_cast<std::size_t>(depth)];
    std::uint16_t left = Left(box);
    if constexpr (Order::kDrawn) {
      // The digits in an order drawn by a Fisher-Yates shuffle.
      std::array<std::uint16_t, 9> bits{};
      int n = 0;
      for (; left != 0; left = static_cast<std::uint16_t>(left & (left - 1)))
        bits[static_cast<std::size_t>(n++)] = static_cast<std::uint16_t>(left & -left);
      for (int i = n - 1; i > 0; --i) {
        std::swap(bits[static_cast<std::size_t>(i)],
                  bits[static_cast<std::size_t>(order.Below(static_cast<std::uint64_t>(i + 1)))]);
      }
      for (int i = 0; i < n && solutions_ < limit_; ++i)
        Try(depth, box, bits[static_cast<std::size_t>(i)], order);
    } else {
      for (; left != 0 && solutions_ < limit_; left = static_cast<std::uint16_t>(left & (left - 1)))
        Try(depth, box, static_cast<std::uint16_t>(left & -left), order);
    }
  }
  template <class Order>
  void Try(int depth, int box, std::uint16_t bit, Order& order) {
    Hold(box, bit);
    Down(depth + 1, order);
    Release(box, bit);
  }

  BoxArray<int> digit_{};
  std::array<std::uint16_t, 9> row_{}, column_{}, square_{};
  std::array<std::uint8_t, topo::kBoxes> blank_{};
  int blanks_ = 0;
  int limit_ = 2;
  int solutions_ = 0;
  BoxArray<int> first_{};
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

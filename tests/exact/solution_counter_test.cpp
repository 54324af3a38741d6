// solution_counter_test.cpp: the counter on grids whose answer is known, against a plain backtracking count
// on random partial grids, and the random full grids it draws.
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "exact/solution_counter.h"
#include "support/test_support.h"

namespace kvx {
namespace {

using test::DecodeBoard;
using test::GridOf;

// A puzzle of 17 givens with one solution, and that solution.
constexpr std::string_view kSeventeen =
    "000000010400000000020000000000050407008000300001090000300400200050100000000806000";
constexpr std::string_view kSolved =
    "693784512487512936125963874932651487568247391741398625319475268856129743274836159";

// Whether every row, column and square holds each digit once.
bool FullAndValid(const BoxArray<int>& digits) {
  for (const auto& unit : topo::kUnitTable.boxes) {
    std::uint16_t held = 0;
    for (const std::uint8_t b : unit) {
      if (digits[b] < 1 || digits[b] > 9) return false;
      held = static_cast<std::uint16_t>(held | topo::Bit(digits[b]));
    }
    if (held != topo::kAllDigits) return false;
  }
  return true;
}

std::string Text(const BoxArray<int>& digits) {
  std::string text;
  for (int b = 1; b <= topo::kBoxes; ++b) text.push_back(static_cast<char>('0' + digits[b]));
  return text;
}

// The count the slow way: givens checked pairwise, then the first blank box tried with every digit its peers
// lack, up to two solutions.
struct PlainCount {
  BoxArray<int> digits;
  int solutions = 0;
  BoxArray<int> first{};

  bool Fits(int box, int digit) const {
    for (const std::uint8_t peer : topo::kUnitTable.peers[box]) {
      if (digits[peer] == digit) return false;
    }
    return true;
  }
  void From(int box) {
    while (box <= topo::kBoxes && digits[box] != 0) ++box;
    if (box > topo::kBoxes) {
      if (++solutions == 1) first = digits;
      return;
    }
    for (int d = 1; d <= 9 && solutions < 2; ++d) {
      if (!Fits(box, d)) continue;
      digits[box] = d;
      From(box + 1);
      digits[box] = 0;
    }
  }
  explicit PlainCount(const BoxArray<int>& grid) : digits(grid) {
    for (int b = 1; b <= topo::kBoxes; ++b) {
      if (digits[b] != 0 && !Fits(b, digits[b])) return;
    }
    From(1);
  }
};

struct KnownCase {
  const char* name;
  std::string board;
  int solutions;
};

std::string Swapped(std::string_view board, int a, int b) {
  std::string text(board);
  std::swap(text[static_cast<std::size_t>(a - 1)], text[static_cast<std::size_t>(b - 1)]);
  return text;
}

const KnownCase kKnownCases[] = {
    {"RepeatedGivens_Row", "1...1...." + std::string(72, '.'), 0},
    {"RepeatedGivens_Column", "5........" + std::string(27, '.') + "5........" + std::string(36, '.'), 0},
    {"RepeatedGivens_Square", "7........" + std::string(".8.......") + "..7......" + std::string(54, '.'), 0},
    // Box 1 sees all nine digits, none of them twice.
    {"NoRepeat_DeadBox",
     ".1234...."
     "59......."
     "6........"
     "7........"
     "8........" +
         std::string(36, '.'),
     0},
    {"FullGrid_Invalid", Swapped(kSolved, 1, 2), 0},
    {"FullGrid_AllOnes", std::string(81, '1'), 0},
    {"SeventeenGivens_One", std::string(kSeventeen), 1},
    {"FullGrid_Valid", std::string(kSolved), 1},
    {"EmptyGrid_Many", std::string(81, '.'), 2},
    {"OneGiven_Many", "....3...." + std::string(72, '.'), 2},
    // The solution with a rectangle of two digits in two squares left blank: either way round fits.
    {"Rectangle_Two", "69378451248751293612596387493265.48.56824.39.741398625319475268856129743274836159", 2},
};

TEST(SolutionCounterTest, KnownGridsHaveTheirCount) {
  for (const KnownCase& known : kKnownCases) {
    SCOPED_TRACE(known.name);
    const BoxArray<int> digits = DecodeBoard(known.board);
    const exact::Counted counted = exact::CountSolutions(digits);
    EXPECT_EQ(counted.solutions, known.solutions);
    if (known.solutions == 1) {
      EXPECT_EQ(Text(counted.solution), kSolved);
    } else {
      EXPECT_EQ(counted.solution, BoxArray<int>{});
    }
    const exact::Counted fromGrid = exact::CountSolutions(GridOf(known.board));
    EXPECT_EQ(fromGrid.solutions, counted.solutions);
    EXPECT_EQ(fromGrid.solution, counted.solution);
  }
}

TEST(SolutionCounterTest, ABoxHoldingNoDigitHasNoSolution) {
  BoxArray<int> digits = DecodeBoard(kSeventeen);
  for (const int wrong : {10, -1}) {
    SCOPED_TRACE(wrong);
    digits[5] = wrong;
    EXPECT_EQ(exact::CountSolutions(digits).solutions, 0);
  }
}

// Givens kept from a full grid, some of them then changed to another digit, so that the grids have no
// solution, one or many; the plain count must agree, solution and all.
TEST(SolutionCounterTest, RandomPartialGridsCountAsThePlainSearchCounts) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937_64 random(seed);
  int seen[3] = {};
  for (int round = 0; round < 1000; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    const BoxArray<int> full = exact::RandomFullGrid(random);
    BoxArray<int> grid{};
    const int givens = 28 + static_cast<int>(random() % 26);
    for (int kept = 0; kept < givens;) {
      const int b = static_cast<int>(random() % 81) + 1;
      if (grid[b] == 0) {
        grid[b] = full[b];
        ++kept;
      }
    }
    for (int changes = static_cast<int>(random() % 3); changes > 0; --changes)
      grid[static_cast<int>(random() % 81) + 1] = static_cast<int>(random() % 9) + 1;
    const PlainCount plain(grid);
    const exact::Counted counted = exact::CountSolutions(grid);
    ASSERT_EQ(counted.solutions, plain.solutions) << Text(grid);
    if (plain.solutions == 1) {
      ASSERT_EQ(counted.solution, plain.first) << Text(grid);
    } else {
      ASSERT_EQ(counted.solution, BoxArray<int>{}) << Text(grid);
    }
    ++seen[plain.solutions];
  }
  // The grids were of all three kinds, or the comparison proved less than it seems.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}

TEST(SolutionCounterTest, RandomFullGridsAreValidAndTheSameForTheSameSeed) {
  for (const std::uint64_t seed : {0ull, 1ull, 2027ull, 0xFFFFFFFFFFFFFFFFull}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937_64 random(seed);
    const BoxArray<int> first = exact::RandomFullGrid(random);
    const BoxArray<int> second = exact::RandomFullGrid(random);
    EXPECT_TRUE(FullAndValid(first)) << Text(first);
    EXPECT_TRUE(FullAndValid(second)) << Text(second);
    EXPECT_NE(first, second);
    std::mt19937_64 again(seed);
    EXPECT_EQ(exact::RandomFullGrid(again), first);
    EXPECT_EQ(exact::CountSolutions(first).solution, first);
  }
}

// The grid a seed gives is written down, so a draw that came out otherwise on another host or standard
// library, or after a change to the search, shows here: puzzles made from a seed depend on it.
TEST(SolutionCounterTest, RandomFullGridOfASeedIsTheOneWrittenDown) {
  std::mt19937_64 random(2027);
  EXPECT_EQ(Text(exact::RandomFullGrid(random)),
            "658274139491536287327189546984315762512467893763928415836751924145692378279843651");
}

}  // namespace
}  // namespace kvx

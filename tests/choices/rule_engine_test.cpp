// rule_engine_test.cpp: the assessment and the rules over a grid alone, with no window: what each rule
// places, and the rule loop's assessment kept up to date placement by placement against a full one.
#include <bit>
#include <random>

#include <gtest/gtest.h>

#include "choices/rule_engine.h"
#include "support/test_support.h"

namespace kvx {
namespace {

using test::Digits;
using test::GridOf;

std::vector<std::pair<int, int>> Found(Rule rule, const BoxArray<std::uint16_t>& choices) {
  std::vector<std::pair<int, int>> found;
  for (const Placement& p : FindPlacements(rule, choices)) found.emplace_back(p.digit, p.box);
  return found;
}

TEST(RuleEngineTest, EachRuleFindsWhatOneCallPlaces) {
  struct Case {
    const char* name;
    Rule rule;
    std::vector<std::pair<int, std::uint16_t>> choices;
    std::vector<std::pair<int, int>> placed;  // digit, box
  };
  const std::vector<Case> cases{
      {"SingleTakesTheLowestBox",
       Rule::SingleAvailable,
       {{2, Digits({3, 4})}, {3, Digits({7})}, {10, Digits({5})}},
       {{7, 3}}},
      {"SingleNeedsExactlyOneDigit", Rule::SingleAvailable, {{2, Digits({3, 4})}}, {}},
      {"SingleAtTheLastBox", Rule::SingleAvailable, {{81, Digits({9})}}, {{9, 81}}},
      // In square 1, 2 only in box 1 and 6 only in box 2; square 4's 9 waits for a later call.
      {"SquareTakesEveryConfinedDigitOfTheFirstSquare",
       Rule::OnlySingleForSquare,
       {{1, Digits({2, 3})},
        {2, Digits({3, 6})},
        {3, Digits({3, 4})},
        {10, Digits({3, 4})},
        {28, Digits({9, 1})},
        {29, Digits({1})}},
       {{2, 1}, {6, 2}}},
      {"SquareOnAContradictionWritesBothIntoOneBox",
       Rule::OnlySingleForSquare,
       {{1, Digits({2, 6})}, {2, Digits({3})}, {3, Digits({3})}},
       {{2, 1}, {6, 1}}},
      {"RowTakesTheLowestDigitOfTheFirstRow",
       Rule::OnlySingleForRow,
       {{19, Digits({4})}, {20, Digits({8})}, {37, Digits({1})}},
       {{4, 19}}},
      {"ColumnTakesTheFirstColumn",
       Rule::OnlySingleForColumn,
       {{20, Digits({8, 2})}, {29, Digits({2})}, {37, Digits({1})}},
       {{1, 37}}},
      {"NothingWhereEveryDigitHasTwoBoxes",
       Rule::OnlySingleForRow,
       {{1, Digits({4, 5})}, {2, Digits({4, 5})}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxArray<std::uint16_t> choices{};
    for (const auto& [box, digits] : c.choices) choices[box] = digits;
    EXPECT_EQ(Found(c.rule, choices), c.placed);
  }
}

// Checks at every pass that the choices the engine kept are those a full assessment of the grid gives.
struct CheckEveryPass {
  const Grid& grid;
  const BoxArray<std::uint16_t>& choices;
  int passes = 0;
  void PassAssessed() {
    ++passes;
    BoxArray<std::uint16_t> full{};
    AssessChoices(grid, full);
    for (int b = 1; b <= topo::kBoxes; ++b)
      ASSERT_EQ(choices[b], full[b]) << "box " << b << " pass " << passes;
  }
  void ShowPlacement(Rule, const Placement&) {}
};

TEST(RuleEngineTest, TheLoopsKeptChoicesAreAFullAssessmentsAtEveryPass) {
  const struct {
    const char* name;
    const char* board;
    const char* after;  // the grid where the loop stops
  } cases[] = {
      {"RulesAlone", "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79",
       "534678912672195348198342567859761423426853791713924856961537284287419635345286179"},
      {"Stalls", "001820067007003000940007000000000000000001305500000108095400000000100000070030080",
       nullptr},
      {"Empty", ".................................................................................", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Grid grid = GridOf(c.board);
    BoxArray<std::uint16_t> choices{};
    RuleEngine engine(grid, choices);
    CheckEveryPass check{grid, choices};
    int stalls = 0;
    engine.RunRules(check, stalls);
    EXPECT_GT(check.passes, 1);
    if (c.after != nullptr) {
      EXPECT_EQ(test::EncodeBoard(grid), c.after);
      EXPECT_EQ(stalls, 0);
    } else {
      EXPECT_EQ(stalls, 2) << "the first stall gets one more pass";
    }
  }
}

// Choices made ahead start the loop only while the grid is still the one they were made for: a digit placed
// or the grid unsettled meanwhile makes the loop assess afresh.
TEST(RuleEngineTest, ChoicesMadeAheadStartTheLoopOnlyWhileTheGridIsUnchanged) {
  const char* const board =
      "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
  const struct {
    const char* name;
    bool place;     // a digit placed after the choices were made
    bool unsettle;  // the grid changed behind the engine's back, and the engine told so
  } cases[] = {
      {"Unchanged", false, false},
      {"DigitPlaced", true, false},
      {"Unsettled", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Grid grid = GridOf(board);
    BoxArray<std::uint16_t> choices{};
    RuleEngine engine(grid, choices);
    AssessChoices(grid, choices);
    engine.AssessedAsTheyStand();
    if (c.place) engine.Place(3, 4);
    if (c.unsettle) {
      grid.Set(3, 4);
      engine.Unsettle();
    }
    CheckEveryPass check{grid, choices};
    int stalls = 0;
    engine.RunRules(check, stalls);
    EXPECT_GT(check.passes, 1);
  }
}

TEST(RuleEngineTest, PlacementsIntoBlankBoxesOrNotAreReassessedAsAFullAssessmentWould) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  for (int round = 0; round < 200; ++round) {
    Grid grid;
    BoxArray<std::uint16_t> choices{};
    RuleEngine engine(grid, choices);
    engine.Assess();
    for (int step = 0; step < 40; ++step) {
      // Mostly digits into blank boxes, now and then one over a digit or a box emptied: any of them may
      // break the rules' grid, as a person's keys can.
      const int box = static_cast<int>(random() % 81) + 1;
      const int digit = static_cast<int>(random() % 10);
      engine.Place(box, digit);
      if (random() % 3 == 0) {
        engine.Reassess();
        BoxArray<std::uint16_t> full{};
        AssessChoices(grid, full);
        ASSERT_EQ(choices, full) << "round " << round << " step " << step;
      }
    }
  }
}

// Every digit set there can be, in every box, before and behind others: the first box holding exactly one
// digit, as counting its digits finds it.
TEST(RuleEngineTest, TheFirstSingleBoxIsTheFirstWithExactlyOneDigit) {
  for (int box = 1; box <= topo::kBoxes; ++box) {
    for (unsigned set = 0; set <= topo::kAllDigits; ++set) {
      BoxArray<std::uint16_t> choices{};
      for (int b = 1; b <= topo::kBoxes; ++b) choices[b] = b < box ? 0x3 : 0x101;
      choices[box] = static_cast<std::uint16_t>(set);
      if (box < topo::kBoxes) choices[topo::kBoxes] = 0x10;  // a single box further on
      const int expected = std::popcount(set) == 1 ? box : (box < topo::kBoxes ? topo::kBoxes : 0);
      ASSERT_EQ(FirstSingleBox(choices), expected) << "box " << box << " set " << set;
    }
  }
}

// The unit rules on random choices, sparse and dense, against the rules read plainly: a unit's digit held by
// one of its boxes alone; the first unit that has one; the lowest digit, or for squares every such digit.
TEST(RuleEngineTest, TheUnitRulesFindWhatAPlainCountFinds) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  const struct {
    Rule rule;
    int firstUnit;
    bool all;
  } rules[] = {{Rule::OnlySingleForSquare, topo::kSquareUnit, true},
               {Rule::OnlySingleForColumn, topo::kColumnUnit, false},
               {Rule::OnlySingleForRow, topo::kRowUnit, false}};
  for (int round = 0; round < 3000; ++round) {
    BoxArray<std::uint16_t> choices{};
    const unsigned density = 1 + random() % 8;
    for (int b = 1; b <= topo::kBoxes; ++b) {
      for (int d = 1; d <= 9; ++d) {
        if (random() % 16 < density) choices[b] = static_cast<std::uint16_t>(choices[b] | topo::Bit(d));
      }
    }
    for (const auto& r : rules) {
      std::vector<std::pair<int, int>> expected;
      for (int unit = r.firstUnit; unit < r.firstUnit + 9 && expected.empty(); ++unit) {
        for (int d = 1; d <= 9 && (r.all || expected.empty()); ++d) {
          int holders = 0, holder = 0;
          for (const std::uint8_t b : topo::kUnitTable.boxes[static_cast<std::size_t>(unit)]) {
            if (choices[b] & topo::Bit(d)) ++holders, holder = b;
          }
          if (holders == 1) expected.emplace_back(d, holder);
        }
      }
      ASSERT_EQ(Found(r.rule, choices), expected)
          << "round " << round << " rule " << static_cast<int>(r.rule);
    }
  }
}

}  // namespace
}  // namespace kvx

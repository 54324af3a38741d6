// rule_engine.cpp: the assessment by row, column and square masks, kept up to date placement by placement in
// the rule loop, and the four rules read from the choices.
#include "choices/rule_engine.h"

#include <bit>
#include <cstring>

#include "choices/box_lanes.h"

namespace kvx {

namespace {

// The box of the unit whose choices hold the digit.
int BoxOf(const BoxArray<std::uint16_t>& choices, int digit, const std::array<std::uint8_t, 9>& boxes) {
  for (const std::uint8_t b : boxes) {
    if (choices[b] & topo::Bit(digit)) return b;
  }
  return 0;
}

int LowestDigit(std::uint16_t digits) {
  return std::countr_zero(digits) + 1;
}

const std::array<std::uint8_t, 9>& UnitBoxes(int unit) {
  return topo::kUnitTable.boxes[static_cast<std::size_t>(unit)];
}

// The lowest confined digit of the unit, and its box.
RulePlacements OneOf(const BoxArray<std::uint16_t>& choices, int unit, std::uint16_t confined) {
  RulePlacements found;
  const int d = LowestDigit(confined);
  found.at[0] = {d, BoxOf(choices, d, UnitBoxes(unit))};
  found.count = 1;
  return found;
}

// Every confined digit of the square, lowest first. The boxes are all found from the choices as they stood,
// before any digit goes in.
RulePlacements AllOf(const BoxArray<std::uint16_t>& choices, int unit, std::uint16_t confined) {
  RulePlacements found;
  for (; confined != 0; confined &= static_cast<std::uint16_t>(confined - 1)) {
    const int d = LowestDigit(confined);
    found.at[static_cast<std::size_t>(found.count++)] = {d, BoxOf(choices, d, UnitBoxes(unit))};
  }
  return found;
}

#if defined(KVX_VECTOR_LANES)
// Eight boxes of a row side by side, the first eight columns; the ninth is taken on its own.
using Lanes = std::uint16_t __attribute__((vector_size(16)));

// The peers of each box, laid out as a placement takes the digit from them: for each row of its band, the
// lanes of the row's first eight boxes that are peers and whether its ninth box is one; then the six boxes
// of its column outside the band.
struct PeerPlan {
  std::array<std::array<std::uint16_t, 8>, 3> lanes{};
  std::array<std::uint16_t, 3> ninth{};
  std::array<std::uint8_t, 6> column{};
  int bandStart = 0;  // the band's first box: where its first row's lanes begin
};

constexpr std::array<PeerPlan, topo::kBoxes + 1> MakePeerPlans() {
  std::array<PeerPlan, topo::kBoxes + 1> plans{};
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const topo::BoxPlace& at = topo::kUnitTable.place[static_cast<std::size_t>(b)];
    PeerPlan& plan = plans[static_cast<std::size_t>(b)];
    plan.bandStart = 27 * at.band + 1;
    for (int k = 0; k < 3; ++k) {
      const bool own = 3 * at.band + k == at.row;
      for (int c = 0; c < 9; ++c) {
        const bool peer = own || (c >= at.squareColumn && c < at.squareColumn + 3);
        const auto lane = static_cast<std::uint16_t>(peer ? 0xFFFF : 0);
        if (c < 8)
          plan.lanes[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = lane;
        else
          plan.ninth[static_cast<std::size_t>(k)] = lane;
      }
    }
    std::size_t n = 0;
    for (int r = 0; r < 9; ++r) {
      if (r / 3 != at.band) plan.column[n++] = static_cast<std::uint8_t>(9 * r + at.column + 1);
    }
  }
  return plans;
}

constexpr std::array<PeerPlan, topo::kBoxes + 1> kPeerPlans = MakePeerPlans();

Lanes RowLanes(const BoxArray<std::uint16_t>& choices, int row) {
  Lanes lanes;
  std::memcpy(&lanes, choices.data() + 9 * row + 1, sizeof lanes);
  return lanes;
}

// What the boxes of a column, or of the rows from `first` to `last` in a column, hold once and more than
// once: the rows taken a vector at a time, each column in a lane of its own.
struct ColumnCounts {
  Lanes once{}, twice{};
  std::uint16_t once9 = 0, twice9 = 0;

  ColumnCounts(const BoxArray<std::uint16_t>& choices, int first, int last) {
    for (int r = first; r <= last; ++r) {
      const Lanes row = RowLanes(choices, r);
      twice |= once & row;
      once |= row;
      const std::uint16_t ninth = choices[9 * r + 9];
      twice9 = static_cast<std::uint16_t>(twice9 | (once9 & ninth));
      once9 = static_cast<std::uint16_t>(once9 | ninth);
    }
  }
  std::uint16_t Once(int column) const { return column == 8 ? once9 : once[column]; }
  std::uint16_t Twice(int column) const { return column == 8 ? twice9 : twice[column]; }
};

RulePlacements FirstSquare(const BoxArray<std::uint16_t>& choices) {
  for (int band = 0; band < 3; ++band) {
    const ColumnCounts counts(choices, 3 * band, 3 * band + 2);
    for (int c = 0; c < 9; c += 3) {
      // Three columns of the band make a square; a digit in two of them is there more than once.
      const std::uint16_t a = counts.Once(c), b = counts.Once(c + 1), d = counts.Once(c + 2);
      const auto twice = static_cast<std::uint16_t>(counts.Twice(c) | counts.Twice(c + 1) |
                                                    counts.Twice(c + 2) | (a & b) | (d & (a | b)));
      const auto confined = static_cast<std::uint16_t>((a | b | d) & ~twice);
      if (confined != 0) return AllOf(choices, topo::kSquareUnit + 3 * band + c / 3, confined);
    }
  }
  return {};
}

// The row rule: the lowest confined digit of the first row that has one. A row's first eight boxes are
// folded onto themselves in halves, quarters and pairs, keeping at each fold what is held once and more than
// once; the ninth box comes in last.
RulePlacements FirstRow(const BoxArray<std::uint16_t>& choices) {
  for (int r = 0; r < 9; ++r) {
    Lanes once = RowLanes(choices, r);
    Lanes twice{};
    const auto fold = [&](Lanes onceOther, Lanes twiceOther) {
      twice |= twiceOther | (once & onceOther);
      once |= onceOther;
    };
    fold(__builtin_shufflevector(once, once, 4, 5, 6, 7, 0, 1, 2, 3), Lanes{});
    fold(__builtin_shufflevector(once, once, 2, 3, 0, 1, 6, 7, 4, 5),
         __builtin_shufflevector(twice, twice, 2, 3, 0, 1, 6, 7, 4, 5));
    fold(__builtin_shufflevector(once, once, 1, 0, 3, 2, 5, 4, 7, 6),
         __builtin_shufflevector(twice, twice, 1, 0, 3, 2, 5, 4, 7, 6));
    const std::uint16_t ninth = choices[9 * r + 9];
    const auto confined = static_cast<std::uint16_t>((once[0] | ninth) & ~(twice[0] | (once[0] & ninth)));
    if (confined != 0) return OneOf(choices, topo::kRowUnit + r, confined);
  }
  return {};
}

RulePlacements FirstColumn(const BoxArray<std::uint16_t>& choices) {
  const ColumnCounts counts(choices, 0, 8);
  const Lanes confined = counts.once & ~counts.twice;
  for (int c = 0; c < 8; ++c) {
    if (confined[c] != 0) return OneOf(choices, topo::kColumnUnit + c, confined[c]);
  }
  if (const auto last = static_cast<std::uint16_t>(counts.once9 & ~counts.twice9); last != 0)
    return OneOf(choices, topo::kColumnUnit + 8, last);
  return {};
}
#else
// The digits of the unit's choices that only one of its boxes can take.
std::uint16_t Confined(const BoxArray<std::uint16_t>& choices, const std::array<std::uint8_t, 9>& boxes) {
  std::uint16_t once = 0, twice = 0;
  for (const std::uint8_t b : boxes) {
    const std::uint16_t digits = choices[b];
    twice |= static_cast<std::uint16_t>(once & digits);
    once |= digits;
  }
  return static_cast<std::uint16_t>(once & ~twice);
}

RulePlacements FirstOfUnits(const BoxArray<std::uint16_t>& choices, int firstUnit, bool all) {
  for (int unit = firstUnit; unit < firstUnit + 9; ++unit) {
    if (const std::uint16_t confined = Confined(choices, UnitBoxes(unit)); confined != 0)
      return all ? AllOf(choices, unit, confined) : OneOf(choices, unit, confined);
  }
  return {};
}
RulePlacements FirstSquare(const BoxArray<std::uint16_t>& choices) {
  return FirstOfUnits(choices, topo::kSquareUnit, true);
}
RulePlacements FirstRow(const BoxArray<std::uint16_t>& choices) {
  return FirstOfUnits(choices, topo::kRowUnit, false);
}
RulePlacements FirstColumn(const BoxArray<std::uint16_t>& choices) {
  return FirstOfUnits(choices, topo::kColumnUnit, false);
}
#endif

}  // namespace

std::string_view RuleText(Rule rule) {
  switch (rule) {
    case Rule::SingleAvailable: return "Single available, digit ";
    case Rule::OnlySingleForSquare: return "Only single for square, digit ";
    case Rule::OnlySingleForColumn: return "Only single for column ";
    case Rule::OnlySingleForRow: return "Only single for row, digit ";
  }
  return {};
}

void AssessChoices(const Grid& grid, BoxArray<std::uint16_t>& choiceSets) {
  std::uint16_t* const choices = choiceSets.data();
  const std::uint8_t* const digits = grid.Digits();
#if defined(KVX_VECTOR_LANES)
  // A row at a time: its first eight boxes in the lanes of one vector, the ninth on its own. What the row,
  // each column and each square hold is not a choice, and a filled box has none.
  using Bytes = std::uint8_t __attribute__((vector_size(8)));
  Lanes columns;
  std::memcpy(&columns, grid.ColumnDigits(), sizeof columns);
  const std::uint16_t lastColumn = grid.ColumnDigits()[8];
  for (int band = 0; band < 3; ++band) {
    const std::uint16_t* const square = grid.ColumnDigits() + 9 + 3 * band;  // the band's three squares
    const Lanes squares = {square[0], square[0], square[0], square[1],
                           square[1], square[1], square[2], square[2]};
    const Lanes held = columns | squares;
    const auto lastHeld = static_cast<std::uint16_t>(lastColumn | square[2]);
    for (int r = 3 * band; r < 3 * band + 3; ++r) {
      const std::uint16_t row = grid.UnitDigits(topo::kRowUnit + r);
      Bytes rowDigits;
      std::memcpy(&rowDigits, digits + 9 * r + 1, sizeof rowDigits);
      const Lanes blank = __builtin_convertvector(rowDigits == 0, Lanes) & topo::kAllDigits;
      const Lanes left = ~(held | row) & blank;
      std::memcpy(choices + 9 * r + 1, &left, sizeof left);
      choices[9 * r + 9] =
          digits[9 * r + 9] == 0 ? static_cast<std::uint16_t>(~(lastHeld | row) & topo::kAllDigits) : 0;
    }
  }
#else
  for (int b = 1; b <= topo::kBoxes; ++b) {
    choices[b] = digits[b] == 0 ? static_cast<std::uint16_t>(~grid.SeenFrom(b) & topo::kAllDigits) : 0;
  }
#endif
}

int FirstSingleBox(const BoxArray<std::uint16_t>& choices) {
  return lanes::FirstSingle(choices.data());
}

RulePlacements FindPlacements(Rule rule, const BoxArray<std::uint16_t>& choices) {
  switch (rule) {
    case Rule::SingleAvailable: {
      RulePlacements found;
      if (const int b = FirstSingleBox(choices); b != 0) {
        found.at[0] = {LowestDigit(choices[b]), b};
        found.count = 1;
      }
      return found;
    }
    case Rule::OnlySingleForSquare: return FirstSquare(choices);
    case Rule::OnlySingleForColumn: return FirstColumn(choices);
    case Rule::OnlySingleForRow: return FirstRow(choices);
  }
  return {};
}

namespace {

// TakeFromPeers, inlined into the rule loop's reassessment.
inline void TakeOut(BoxArray<std::uint16_t>& choiceSets, int box, int digit) {
  std::uint16_t* const choices = choiceSets.data();
  const std::uint16_t bit = topo::Bit(digit);
#if defined(KVX_VECTOR_LANES)
  // The band's three rows lose the digit a vector at a time, each in the lanes of its peers; the rows
  // outside the band lose it in the box's column only.
  const PeerPlan& plan = kPeerPlans[static_cast<std::size_t>(box)];
  const Lanes bits = Lanes{} + bit;
  std::uint16_t* row = choices + plan.bandStart;
  for (int k = 0; k < 3; ++k, row += 9) {
    Lanes lanes, peers;
    std::memcpy(&lanes, row, sizeof lanes);
    std::memcpy(&peers, plan.lanes[static_cast<std::size_t>(k)].data(), sizeof peers);
    lanes &= ~(peers & bits);
    std::memcpy(row, &lanes, sizeof lanes);
    row[8] &= static_cast<std::uint16_t>(~(plan.ninth[static_cast<std::size_t>(k)] & bit));
  }
  for (const std::uint8_t peer : plan.column) choices[peer] &= static_cast<std::uint16_t>(~bit);
#else
  for (const std::uint8_t peer : topo::kUnitTable.peers[static_cast<std::size_t>(box)])
    choices[peer] &= static_cast<std::uint16_t>(~bit);
#endif
  choices[box] = 0;
}

}  // namespace

void TakeFromPeers(BoxArray<std::uint16_t>& choices, int box, int digit) {
  TakeOut(choices, box, digit);
}

void RuleEngine::Assess() {
  AssessChoices(grid_, choices_);
  preassessed_ = false;
  assessedBlanks_ = grid_.BlankBits();
  pendingCount_ = 0;
  settled_ = true;
}

void RuleEngine::AssessedAsTheyStand() {
  assessedBlanks_ = grid_.BlankBits();
  pendingCount_ = 0;
  settled_ = true;
  preassessed_ = true;
}

void RuleEngine::Reassess() {
  if (!settled_) {
    Assess();
    return;
  }
  // A box that takes a digit has no choices left, and the digit is no longer a choice of any box it sees:
  // exactly what assessing the whole grid again would change.
  for (int i = 0; i < pendingCount_; ++i) {
    const Placement& placed = pending_[static_cast<std::size_t>(i)];
    TakeOut(choices_, placed.box, placed.digit);
  }
  pendingCount_ = 0;
  assessedBlanks_ = grid_.BlankBits();
}

}  // namespace kvx

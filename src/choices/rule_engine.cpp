// rule_engine.cpp: the assessment by row, column and square masks, kept up to date placement by placement in
// the rule loop, and the four rules read from the choices.
#include "choices/rule_engine.h"

#include <bit>
#include <cstring>

#include "choices/box_lanes.h"

namespace kvx {

namespace {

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

// The column or row rule: the lowest confined digit of the first of the nine units that has one.
RulePlacements FirstOfLines(const BoxArray<std::uint16_t>& choices, int firstUnit) {
  RulePlacements found;
  for (int unit = firstUnit; unit < firstUnit + 9; ++unit) {
    const std::uint16_t confined = Confined(choices, UnitBoxes(unit));
    if (confined == 0) continue;
    const int d = LowestDigit(confined);
    found.at[0] = {d, BoxOf(choices, d, UnitBoxes(unit))};
    found.count = 1;
    break;
  }
  return found;
}

// Every confined digit of the first square that has one. The boxes are all found from the choices as they
// stood, before any digit goes in.
RulePlacements FirstSquare(const BoxArray<std::uint16_t>& choices) {
  RulePlacements found;
  for (int unit = topo::kSquareUnit; unit < topo::kSquareUnit + 9; ++unit) {
    std::uint16_t confined = Confined(choices, UnitBoxes(unit));
    if (confined == 0) continue;
    for (; confined != 0; confined &= static_cast<std::uint16_t>(confined - 1)) {
      const int d = LowestDigit(confined);
      found.at[static_cast<std::size_t>(found.count++)] = {d, BoxOf(choices, d, UnitBoxes(unit))};
    }
    break;
  }
  return found;
}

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
  const std::uint16_t* const open = grid.BlankMasks();
#if defined(__GNUC__)
  // A row at a time: its first eight boxes in the lanes of one vector, the ninth on its own. What the row,
  // each column and each square hold is not a choice, and a filled box has none.
  using Lanes = std::uint16_t __attribute__((vector_size(16)));
  Lanes columns;
  std::memcpy(&columns, grid.ColumnDigits(), sizeof columns);
  const std::uint16_t lastColumn = grid.ColumnDigits()[8];
  for (int band = 0; band < 3; ++band) {
    Lanes squares;
    std::memcpy(&squares, grid.BandDigits(band), sizeof squares);
    const Lanes held = columns | squares;
    const std::uint16_t lastHeld = static_cast<std::uint16_t>(lastColumn | grid.BandDigits(band)[8]);
    for (int r = 3 * band; r < 3 * band + 3; ++r) {
      const std::uint16_t row = grid.UnitDigits(topo::kRowUnit + r);
      Lanes blank;
      std::memcpy(&blank, open + 9 * r + 1, sizeof blank);
      const Lanes left = ~(held | row) & blank;
      std::memcpy(choices + 9 * r + 1, &left, sizeof left);
      choices[9 * r + 9] = static_cast<std::uint16_t>(~(lastHeld | row) & open[9 * r + 9]);
    }
  }
#else
  for (int b = 1; b <= topo::kBoxes; ++b) {
    choices[b] = static_cast<std::uint16_t>(~grid.SeenFrom(b) & open[b]);
  }
#endif
}

RulePlacements FindPlacements(Rule rule, const BoxArray<std::uint16_t>& choices) {
  switch (rule) {
    case Rule::SingleAvailable: {
      RulePlacements found;
      if (const int b = lanes::FirstSingle(choices.data()); b != 0) {
        found.at[0] = {LowestDigit(choices[b]), b};
        found.count = 1;
      }
      return found;
    }
    case Rule::OnlySingleForSquare: return FirstSquare(choices);
    case Rule::OnlySingleForColumn: return FirstOfLines(choices, topo::kColumnUnit);
    case Rule::OnlySingleForRow: return FirstOfLines(choices, topo::kRowUnit);
  }
  return {};
}

void RuleEngine::Assess() {
  AssessChoices(grid_, choices_);
  assessedBlanks_ = grid_.BlankBits();
  pendingCount_ = 0;
  settled_ = true;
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
    const auto keep = static_cast<std::uint16_t>(~topo::Bit(placed.digit));
    choices_[placed.box] = 0;
    for (const std::uint8_t peer : topo::kUnitTable.peers[static_cast<std::size_t>(placed.box)])
      choices_[peer] &= keep;
  }
  pendingCount_ = 0;
  assessedBlanks_ = grid_.BlankBits();
}

void RuleEngine::Place(int box, int digit) {
  // Only a digit put into a blank box takes away choices and nothing else; any other change needs the whole
  // grid assessed again.
  if (digit == 0 || !grid_.Blank(box) || pendingCount_ == kMaxPending)
    settled_ = false;
  else
    pending_[static_cast<std::size_t>(pendingCount_++)] = {digit, box};
  grid_.Set(box, digit);
}

}  // namespace kvx

// rule_engine.h: the choice assessment and the four single-placement rules over the grid alone: which digits
// each blank box can still take, and which rule places which digit in which box. Nothing here is shown: the
// choices grid, the captions, the track line and the step pause belong to assessment.h and rules.h, which
// run the rules through this and show what they place.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "board/grid.h"
#include "choices/box_lanes.h"

namespace kvx {

// The rules, in the order the rule loop tries them.
enum class Rule { SingleAvailable, OnlySingleForSquare, OnlySingleForColumn, OnlySingleForRow };

// The words that begin a placement's track line: "Single available, digit " and so on.
std::string_view RuleText(Rule rule);
// Whether the rule puts its digit into the grid before showing the placement; the column and row rules put
// it in after (after the step pause).
constexpr bool PlacesBeforeShowing(Rule rule) {
  return rule == Rule::SingleAvailable || rule == Rule::OnlySingleForSquare;
}

struct Placement {
  int digit;
  int box;
};

// What one call of a rule places, in the order it places them: at most one digit, or for the square rule
// every digit confined to one box of the first square that has any, lowest digit first.
struct RulePlacements {
  int count = 0;
  std::array<Placement, 9> at;

  const Placement* begin() const { return at.data(); }
  const Placement* end() const { return at.data() + count; }
};

// The choices of every box worked out afresh from the digits standing in its row, column and square: all
// that none of them holds for a blank box, none for a filled one.
void AssessChoices(const Grid& grid, BoxArray<std::uint16_t>& choices);

// The choices as they stand once the digit is put into the blank box: it has none left, and no box it sees
// keeps the digit; what assessing the whole grid again would give.
void TakeFromPeers(BoxArray<std::uint16_t>& choices, int box, int digit);

// What a call of the rule places, read from the choices as they stand; nothing is placed. A box with no
// choice is never a candidate.
RulePlacements FindPlacements(Rule rule, const BoxArray<std::uint16_t>& choices);
// The lowest box whose choices are exactly one digit; 0 when there is none.
int FirstSingleBox(const BoxArray<std::uint16_t>& choices);

// The rule loop over a grid and its choices. After a full assessment, the placements made through Place
// are kept, and the next assessment works out again only the 20 boxes each of them sees: what a full one
// would give, at a fraction of its cost.
class RuleEngine {
 public:
  RuleEngine(Grid& grid, BoxArray<std::uint16_t>& choices) : grid_(grid), choices_(choices) {}

  // Every box's choices from the grid alone.
  void Assess();
  // The choices as Assess would leave them; only the boxes that see the placements since the last
  // assessment are worked out again, unless the grid may have changed otherwise meanwhile.
  void Reassess();
  // The choices as they stand are the grid's already (a search makes those of its perms' grids from the
  // ones it keeps): the next rule loop starts from them instead of assessing, unless a digit is placed or
  // the grid is unsettled first.
  void AssessedAsTheyStand();
  // Puts the digit into the box. The choices stay as they stood until the next assessment, as the rules
  // read them.
  void Place(int box, int digit);
  // Anything may have changed the grid (a step pause lets clicks in): the next assessment is a full one.
  void Unsettle() {
    settled_ = false;
    preassessed_ = false;
  }
  // The blank boxes at the last assessment, box b at bit b-1 of the first word or bit b-65 of the second.
  const std::array<std::uint64_t, 2>& AssessedBlanks() const { return assessedBlanks_; }

  // One call of the rule: its placements go into the grid, each shown through `show` as the rule shows it,
  // before or after its digit goes in. True when it placed a digit.
  template <class Show>
  bool RunRule(Rule rule, Show& show);
  // The rule loop: an assessment, then the rules in their order, a new pass with a new assessment after any
  // rule that placed a digit, until no box is blank or a pass places nothing. A solve's first stall
  // (stallCount 0) gets one more pass; every stall adds 1 to stallCount. `show` is told of each pass's
  // assessment (PassAssessed) and each placement (ShowPlacement).
  template <class Show>
  void RunRules(Show& show, int& stallCount);

 private:
  static constexpr int kMaxPending = 16;

  // A new digit for a box placed since the last assessment: true when it is pending, and now with the digit.
  bool Repend(int box, int digit);

  Grid& grid_;
  BoxArray<std::uint16_t>& choices_;
  std::array<std::uint64_t, 2> assessedBlanks_{};
  // The placements since the last assessment, each into a box that was blank; true while they are all the
  // grid has changed by since then.
  std::array<Placement, kMaxPending> pending_;
  int pendingCount_ = 0;
  bool settled_ = false;
  bool preassessed_ = false;
};

// Shows nothing: the rules run alone, as the method's own tests and benchmarks run them.
struct NothingShown {
  void PassAssessed() {}
  void ShowPlacement(Rule, const Placement&) {}
};

inline void RuleEngine::Place(int box, int digit) {
  // Only a digit put into a box that was blank at the last assessment takes away choices and nothing else;
  // any other change needs the whole grid assessed again. The square rule can put a second digit into a box
  // it has just filled, where two of its digits were confined to that box: the assessed choices still stand
  // as they were, so the box's pending digit is only replaced (the worst search of the 2000 mixed puzzles,
  // 2,593 perms: 4,193 full assessments fewer, 22.35 M instructions against 23.27 M under callgrind).
  if (digit != 0 && grid_.Blank(box) && pendingCount_ < kMaxPending) {
    pending_[static_cast<std::size_t>(pendingCount_++)] = {digit, box};
  } else if (!Repend(box, digit)) {
    settled_ = false;
  }
  preassessed_ = false;
  grid_.Set(box, digit);
}

inline bool RuleEngine::Repend(int box, int digit) {
  if (digit == 0) return false;
  for (int i = 0; i < pendingCount_; ++i) {
    Placement& placed = pending_[static_cast<std::size_t>(i)];
    if (placed.box == box) {
      placed.digit = digit;
      return true;
    }
  }
  return false;
}

template <class Show>
bool RuleEngine::RunRule(Rule rule, Show& show) {
  if (rule == Rule::SingleAvailable) {
    // The rule the loop tries at every pass, and the one that places most: one box, found by a scan, inline
    // here (the worst search of the 2000 mixed puzzles: 21.75 M instructions against 21.89 M under callgrind,
    // 300 runs of it 486 ms against 507 ms).
    const int box = lanes::FirstSingle(choices_.data());
    if (box == 0) return false;
    const Placement placement{std::countr_zero(choices_[box]) + 1, box};
    Place(placement.box, placement.digit);
    show.ShowPlacement(rule, placement);
    return true;
  }
  const RulePlacements found = FindPlacements(rule, choices_);
  for (const Placement& placement : found) {
    if (PlacesBeforeShowing(rule)) Place(placement.box, placement.digit);
    show.ShowPlacement(rule, placement);
    if (!PlacesBeforeShowing(rule)) Place(placement.box, placement.digit);
  }
  return found.count > 0;
}

template <class Show>
void RuleEngine::RunRules(Show& show, int& stallCount) {
  if (!preassessed_) Assess();
  preassessed_ = false;
  for (;;) {
    show.PassAssessed();
    if (grid_.BlankCount() == 0) return;
    if (!RunRule(Rule::SingleAvailable, show) && !RunRule(Rule::OnlySingleForSquare, show) &&
        !RunRule(Rule::OnlySingleForColumn, show) && !RunRule(Rule::OnlySingleForRow, show)) {
      // A pass that placed nothing changed nothing, so the extra pass sees the same choices.
      if (++stallCount != 1) return;
    }
    Reassess();
  }
}

}  // namespace kvx

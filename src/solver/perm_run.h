// perm_run.h: the solve as the method runs it, over the grid alone: the rule loop, and where the rules stall
// with blanks left, the search over the perms of the two-choice boxes, each perm's digits put in, its rule
// loop run to its stall, judged and counted. Nothing here is shown or written: a Show is told of each step
// and shows and records it (perm_search.h for Solve It and step mode), or lets it pass (SearchUnseen, for
// rating and the benchmarks). So the figures a person sees and those a rating prints come from this alone.
#pragma once

#include <cstdint>

#include "board/grid.h"
#include "choices/rule_engine.h"
#include "solver/perm_enumerator.h"
#include "solver/solve_state.h"

namespace kvx {

// A search of more perms than this asks first whether to go on.
inline constexpr long long kPermsWithoutAsking = 16;

// The rule loop and the search of one solve, over a grid, its choices and the engine that runs the rules on
// them, with the search's working state in a PermState.
//
// A Show has, each told after the loop's own step:
//   RuleDisplay()              what the rule engine shows its placements through (RunRules' show)
//   RulesStalled(blanks, unused)  a rule loop has stopped: the blank boxes, and those with a choice left
//   SearchStarting()           the rules stalled with blanks: the starting grid and its blanks are kept
//   DualBoxesFound(found)      the two-choice boxes are collected (the first 20 of `found`)
//   GoOnWithLongSearch(total)  above 16 perms, unless a keyed perm runs: false declines the search
//   SearchDeclined()           the search was declined: the solve ends with no finish
//   SearchStarted()            the first perm's number is set
//   PermApplied()              a perm's digits are in the grid
//   PermRecorded(outcome)      a perm's rule loop has stalled, and is counted and judged
//   GridRestored()             the grid is the starting grid again, before the next perm
//   PermReached()              the search has come to PermNumber, before it is screened
class PermRun {
 public:
  PermRun(Grid& grid, BoxArray<std::uint16_t>& choices, RuleEngine& engine, PermState& perm)
      : grid_(grid), choices_(choices), engine_(engine), perm_(perm) {}
  PermRun(const PermRun&) = delete;
  PermRun& operator=(const PermRun&) = delete;

  // A whole solve from the grid as it stands: the rule loop, and where it stalls with blanks the search, to
  // its last perm. stallCount counts the solve's stalls from 0 (the first gets one more pass). A keyed perm
  // (GivenPermValue) runs alone, with no question. False when the search was declined; then no finish
  // follows.
  template <class Show>
  bool Solve(Show& show, int& stallCount, bool keyed);

  // 2^n for the search's n two-choice boxes.
  long long Total() const { return total_; }
  // The grid of the last possible solution the search recorded; meaningful only when it recorded one.
  const Grid& LastSolution() const { return lastSolution_; }
  // The grid the search started from, with no choices worked out.
  void RestoreGrid() {
    grid_ = perm_.PermBaseGrid;
    choices_.fill(0);
  }
  // Before the finish: a last perm dropped by the conflict check puts its digits in, as applying it would
  // have, and true is returned; the choices are then the caller's to assess.
  bool SettleDroppedPerm();

 private:
  // The steps of Solve.
  template <class Show>
  bool StartSearch(Show& show, bool keyed);
  template <class Show>
  void RecordPerm(Show& show);
  template <class Show>
  bool AdvancePerm(Show& show, bool keyed);
  // The blank boxes, and the boxes with a choice left, as a rule loop leaves them.
  void CountBlanks();

  Grid& grid_;
  BoxArray<std::uint16_t>& choices_;
  RuleEngine& engine_;
  PermState& perm_;

  PermEnumerator perms_;
  bool searching_ = false;
  long long total_ = 1;
  int blanks_ = 0, unused_ = 0;
  Grid lastSolution_;
  // A perm dropped by the conflict check without touching the grid: the grid is brought to the state the
  // literal steps leave (its digits in) only if nothing else follows it.
  long long droppedPerm_ = -1;
  bool lastTriedDropped_ = false;
};

// Shows nothing, records nothing, and answers the question above 16 perms as told: the method alone.
struct SearchUnseen {
  bool longSearch = true;
  NothingShown rules;

  NothingShown& RuleDisplay() { return rules; }
  void RulesStalled(int, int) {}
  void SearchStarting() {}
  void DualBoxesFound(int) {}
  bool GoOnWithLongSearch(long long) const { return longSearch; }
  void SearchDeclined() {}
  void SearchStarted() {}
  void PermApplied() {}
  void PermRecorded(const PermOutcome&) {}
  void GridRestored() {}
  void PermReached() {}
};

// How a rating runs the method: the answer to the question above 16 perms.
struct MethodOptions {
  bool longSearch = true;
};

// What the method makes of a puzzle, as Solve It leaves it with nothing drawn while it runs.
struct MethodFigures {
  // The givens repeat a digit or have no solution: Solve It does not run on them.
  bool refused = false;
  // The givens' solutions by the exact count: 0, 1, or 2 for two or more; 0 when a digit repeats.
  int solutions = 0;
  // The rules alone filled the grid.
  bool solvedByRules = false;
  // The blank boxes where the rules first stalled, and the boxes with exactly two choices there.
  int blanksAtStall = 0, twoChoiceBoxes = 0;
  // The perms that reached the rules, and those that left a possible solution.
  long long permsTried = 0, possibleSolutions = 0;
  // The grid shown at the end: the rules' full grid, else the last possible solution, else the givens.
  Grid left;
};

// Solve It's method run bare on the givens, checked first as the loader checks them.
MethodFigures Rate(const Grid& givens, const MethodOptions& options = {});
// The same for givens known to have one solution, as a generated puzzle has: nothing is checked or counted.
MethodFigures RateSound(const Grid& givens);

template <class Show>
bool PermRun::Solve(Show& show, int& stallCount, bool keyed) {
  stallCount = 0;
  searching_ = false;
  lastTriedDropped_ = false;
  perm_.SolvedByRules = false;
  perm_.SolutionsFound = 0;
  perm_.PermsTried = 0;
  perm_.TwoChoiceBoxesFound = 0;
  perm_.BlanksAtStall = 0;
  for (;;) {
    engine_.RunRules(show.RuleDisplay(), stallCount);
    CountBlanks();
    show.RulesStalled(blanks_, unused_);
    if (searching_) RecordPerm(show);
    if (!searching_) {
      if (blanks_ == 0) {
        perm_.SolvedByRules = true;
        return true;
      }
      if (!StartSearch(show, keyed)) return false;
      PermEnumerator::ToBinary(perm_);
      // The first perm is applied as it stands, unscreened.
      const bool placed = PermEnumerator::Apply(perm_, grid_);
      show.PermApplied();
      if (!placed) return true;
      continue;
    }
    if (!AdvancePerm(show, keyed)) return true;
  }
}

template <class Show>
bool PermRun::StartSearch(Show& show, bool keyed) {
  searching_ = true;
  perm_.DualBoxCount = 0;
  perm_.BlanksAtStall = blanks_;
  perm_.PermBaseGrid = grid_;
  show.SearchStarting();
  const int found = PermEnumerator::CollectDualBoxes(choices_, perm_);
  perm_.TwoChoiceBoxesFound = found;
  total_ = PermEnumerator::Total(perm_);
  show.DualBoxesFound(found);
  if (!keyed && total_ > kPermsWithoutAsking && !show.GoOnWithLongSearch(total_)) {
    show.SearchDeclined();
    return false;
  }
  perm_.PermNumber = keyed ? perm_.GivenPermValue : 0;
  perms_.Prepare(perm_);
  show.SearchStarted();
  return true;
}

template <class Show>
void PermRun::RecordPerm(Show& show) {
  ++perm_.PermsTried;
  const PermOutcome outcome = PermEnumerator::Judge(grid_, blanks_, unused_);
  if (outcome.solution) {
    ++perm_.SolutionsFound;
    lastSolution_ = grid_;
  }
  show.PermRecorded(outcome);
}

template <class Show>
bool PermRun::AdvancePerm(Show& show, bool keyed) {
  if (keyed) return false;
  RestoreGrid();
  show.GridRestored();
  ++perm_.PermNumber;
  for (;;) {
    show.PermReached();
    if (perm_.PermNumber == total_) return false;
    // The check needs only the perm's digits against the starting grid, so a dropped perm touches nothing,
    // and the whole run of perms that share its repeat is dropped at once; the finish puts in the digits of
    // a dropped last perm, as applying it would have left them.
    if (const long long next = perms_.PastConflicts(perm_.PermNumber); next != perm_.PermNumber) {
      droppedPerm_ = next - 1;
      lastTriedDropped_ = true;
      perm_.PermNumber = next;
      continue;
    }
    lastTriedDropped_ = false;
    PermEnumerator::ToBinary(perm_);
    const bool placed = perms_.ApplyToStart(perm_, grid_, &choices_);
    // The grids a search keeps come with their choices, so the rule loop need not assess the perm's grid
    // (the worst search of the 2000 mixed puzzles: 22.14 M instructions against 22.84 M under callgrind).
    if (placed && perms_.ChoicesMade()) engine_.AssessedAsTheyStand();
    show.PermApplied();
    return placed;
  }
}

}  // namespace kvx

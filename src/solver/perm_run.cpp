// perm_run.cpp: the steps of a solve that show nothing either way, and the method run bare for a rating.
#include "solver/perm_run.h"

#include "exact/solution_counter.h"

namespace kvx {

void PermRun::CountBlanks() {
  blanks_ = grid_.BlankCount();
  unused_ = 0;
  for (int b = 1; b <= topo::kBoxes; ++b) unused_ += choices_[b] != 0 ? 1 : 0;
}

bool PermRun::SettleDroppedPerm() {
  if (!lastTriedDropped_) return false;
  const long long tried = perm_.PermNumber;
  perm_.PermNumber = droppedPerm_;
  PermEnumerator::ToBinary(perm_);
  PermEnumerator::Apply(perm_, grid_);
  perm_.PermNumber = tried;
  lastTriedDropped_ = false;
  return true;
}

namespace {

// The method shown nothing, which counts the givens' solutions only where the rules stall with blanks: a
// grid the rules fill is the one solution there is, since each of their placements follows from the givens
// and keeps the grid free of repeats. Givens with no solution are not searched through above 16 perms.
struct CountedAtStall : SearchUnseen {
  const Grid& givens;
  int solutions = 1;

  CountedAtStall(const Grid& given, bool longSearch) : SearchUnseen{longSearch, {}}, givens(given) {}
  void SearchStarting() { solutions = exact::CountSolutions(givens).solutions; }
  bool GoOnWithLongSearch(long long) const { return longSearch && solutions != 0; }
};

template <class Show>
MethodFigures Run(const Grid& givens, Show& show) {
  MethodFigures figures;
  figures.left = givens;
  Grid grid = givens;
  BoxArray<std::uint16_t> choices{};
  RuleEngine engine(grid, choices);
  PermState perm;
  PermRun run(grid, choices, engine, perm);
  int stallCount = 0;
  run.Solve(show, stallCount, false);
  figures.solvedByRules = perm.SolvedByRules;
  figures.blanksAtStall = perm.BlanksAtStall;
  figures.twoChoiceBoxes = perm.TwoChoiceBoxesFound;
  figures.permsTried = perm.PermsTried;
  figures.possibleSolutions = perm.SolutionsFound;
  // Nothing draws the rules' digits while they run: the grid shows them only once they fill it, and a
  // search shows each possible solution as it finds it.
  if (figures.solvedByRules)
    figures.left = grid;
  else if (perm.SolutionsFound > 0)
    figures.left = run.LastSolution();
  return figures;
}

MethodFigures Refused(const Grid& givens, int solutions) {
  MethodFigures figures;
  figures.left = givens;
  figures.refused = true;
  figures.solutions = solutions;
  return figures;
}

}  // namespace

MethodFigures Rate(const Grid& givens, const MethodOptions& options) {
  // The grid keeps each unit's repeated digits as its digits go in, so givens that repeat one are refused
  // without a scan of their own (callgrind, 300 puzzles the rules solve: 29,900 instructions a puzzle against
  // 30,900).
  for (int unit = 0; unit < topo::kUnits; ++unit) {
    if (givens.Repeats(unit) > 0) return Refused(givens, 0);
  }
  // The exact count costs more than the rules themselves, and only a puzzle they do not solve needs it
  // (callgrind, 300 puzzles the rules solve: 80,400 instructions a puzzle with it, 43,000 without).
  CountedAtStall show(givens, options.longSearch);
  MethodFigures figures = Run(givens, show);
  if (show.solutions == 0) return Refused(givens, 0);
  figures.solutions = show.solutions;
  return figures;
}

MethodFigures RateSound(const Grid& givens) {
  SearchUnseen show{true, {}};
  MethodFigures figures = Run(givens, show);
  figures.solutions = 1;
  return figures;
}

}  // namespace kvx

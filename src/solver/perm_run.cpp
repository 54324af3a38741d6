// perm_run.cpp: the steps of a solve that show nothing either way, and the method run bare for a rating.
#include "solver/perm_run.h"

#include "puzzlefiles/givens_check.h"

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

MethodFigures Rate(const Grid& givens, const MethodOptions& options) {
  BoxArray<int> given{};
  for (int b = 1; b <= topo::kBoxes; ++b) given[b] = givens[b];
  return RateChecked(givens, CheckGivens(given).problem.has_value(), options);
}

MethodFigures RateChecked(const Grid& givens, bool refused, const MethodOptions& options) {
  MethodFigures figures;
  figures.left = givens;
  if (refused) {
    figures.refused = true;
    return figures;
  }
  Grid grid = givens;
  BoxArray<std::uint16_t> choices{};
  RuleEngine engine(grid, choices);
  PermState perm;
  PermRun run(grid, choices, engine, perm);
  SearchUnseen unseen{options.longSearch, {}};
  int stallCount = 0;
  run.Solve(unseen, stallCount, false);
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

}  // namespace kvx

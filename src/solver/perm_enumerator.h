// perm_enumerator.h: the perms of a search over the grid alone: which two-choice boxes take part, the digits
// each perm puts in, which perms repeat a digit in a row or a column, which perm comes next, and what the
// grid a perm's rules left is. Nothing here is shown or written: perm_search.h shows the search and records
// it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/grid.h"
#include "solver/solve_state.h"

namespace kvx {

// What the grid a perm's rule loop stalled on is, as its record line marks it.
struct PermOutcome {
  bool solution = false;     // full, with no digit repeated in a row, column or square: "##"
  bool equalCounts = false;  // every blank box left still has a choice, or a solution: "**"
};

class PermEnumerator {
 public:
  // Puts the boxes whose choices are exactly two digits into perm's DualBoxes, smaller digit first, in box
  // order; only the first 20 have room. Returns how many such boxes there were in all.
  static int CollectDualBoxes(const BoxArray<std::uint16_t>& choices, PermState& perm);
  // 2^n, for the n boxes collected.
  static long long Total(const PermState& perm) { return 1LL << perm.DualBoxCount; }
  // PermBinary: the lowest n binary digits of PermNumber, most significant first.
  static void ToBinary(PermState& perm);
  // Puts the digit PermBinary picks for each box into the grid, the last box first; an entry with no digit
  // or no box places nothing. True when a digit was placed.
  static bool Apply(const PermState& perm, Grid& grid);
  // The repeated digits of every row, then those of the columns up to the first column that brings the count
  // above 0.
  static int LogicConflicts(const Grid& grid);
  // The record marks of a grid with `blanks` blank boxes, `unused` of which still have a choice.
  static PermOutcome Judge(const Grid& grid, int blanks, int unused);

  // Makes ready to screen perms of perm's boxes against its PermBaseGrid.
  void Prepare(const PermState& perm);
  // Perm p when it repeats no digit in a row or a column of the grid the search started from, else the first
  // perm after the run of perms that repeat the same digit: they share the binary digits up to the box that
  // makes the repeat.
  long long PastConflicts(long long p) const;
  // What Apply leaves on a grid that is the one the search started from, for perm.PermNumber. The perms come
  // in order, and each shares the digits of its first boxes with the one before: the grids with the first k
  // boxes' digits in are kept, and only those past the first box whose digit changed are made again. Any
  // other grid is applied to as Apply does.
  // Where choices are asked for and the grid comes from the kept ones, they are made too: the choices a full
  // assessment of the grid left would give.
  bool ApplyToStart(const PermState& perm, Grid& grid, BoxArray<std::uint16_t>* choices = nullptr);
  // Whether the last ApplyToStart made the grid's choices.
  bool ChoicesMade() const { return choicesMade_; }

 private:
  // 0 when perm p repeats no digit, else the box (1..n) whose digit makes the first repeat.
  int ConflictDepth(long long p) const;

  int n_ = 0;
  std::array<DualBox, PermState::kMaxDualBoxes + 1> boxes_{};
  // The digits of the rows and columns of the grid the search started from, whether it repeats a digit in
  // one already, and the row and column of each two-choice box.
  std::array<std::uint16_t, 9> baseRows_{}, baseColumns_{};
  bool baseConflicts_ = false;
  std::array<std::uint8_t, PermState::kMaxDualBoxes + 1> row_{}, column_{};
  // The digits of the rows and columns with the first k boxes' digits of perm screenedPerm_ in, for k up to
  // screenedDepth_: the next perm screened starts from the first box whose digit differs.
  struct Lines {
    std::array<std::uint16_t, 9> rows{}, columns{};
  };
  mutable std::array<Lines, PermState::kMaxDualBoxes + 1> screened_{};
  mutable long long screenedPerm_ = 0;
  mutable int screenedDepth_ = 0;
  // kept_[k]: the starting grid with the digits of boxes 1..k of perm keptPerm_ in, up to keptDepth_ (below
  // n, the last box's digit going straight into the grid applied to). Only
  // for boxes that Apply would fill one by one, each a different box. Made for a search's own boxes as it
  // is prepared, so a puzzle the rules solve makes none: 21 grids made with every method run cost a rating
  // 10,000 instructions a puzzle (80,400 against 90,600 a rules-solved puzzle of --rate, under callgrind).
  std::vector<Grid> kept_;
  // The choices of each kept grid, each made from the one before by taking its box's digit out of the box's
  // peers: a perm's rule loop starts from them with no assessment of its own.
  std::vector<BoxArray<std::uint16_t>> keptChoices_;
  bool choicesMade_ = false;
  long long keptPerm_ = 0;
  int keptDepth_ = 0;
  bool keepable_ = false;
};

}  // namespace kvx

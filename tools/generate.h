// generate.h: new puzzles on demand, each with one solution, of the kind asked for: a full grid drawn at
// random, then its givens taken away one by one as long as the solution stays the only one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace kvx::tool {

// What the program's method makes of a puzzle: the four rules solve it; the two-choice search is needed and
// solves it; or it is left unsolved.
enum class PuzzleKind { Rules, Search, Beyond };

std::optional<PuzzleKind> KindNamed(std::string_view name);

// The kind of a puzzle of one solution (81 characters, "." or "0" blank), found by solving it as --rate
// does.
PuzzleKind KindOf(const std::string& puzzle);

// A puzzle of one solution, 81 characters with "." for a blank, drawn from the seed, the puzzle's number and
// the attempt at it alone, so that every host and every number of jobs draws the same.
std::string DrawPuzzle(std::uint64_t seed, std::uint64_t number, std::uint64_t attempt);

struct GenerateOptions {
  std::size_t count = 0;
  std::optional<PuzzleKind> kind;  // any when not given
  std::uint64_t seed = 0;
  unsigned jobs = 1;
};

// The puzzles, each to `take` in order: puzzle k is the first drawn for number k, attempt by attempt, that is
// of the kind asked for and none of the puzzles before it. A progress line goes to `progress` when given.
void Generate(const GenerateOptions& options, const std::function<void(const std::string&)>& take,
              std::ostream* progress);

}  // namespace kvx::tool

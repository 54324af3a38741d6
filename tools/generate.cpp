// generate.cpp: puzzles drawn from a seed and thinned to one solution, sorted by what the method makes of
// them, on as many jobs as asked and alike whatever their number.
#include "generate.h"

#include <random>
#include <stdexcept>
#include <unordered_set>

#include "board/text_number.h"
#include "exact/solution_counter.h"
#include "in_order.h"
#include "puzzlefiles/collections.h"
#include "solver/perm_run.h"
#include "storage/utf8_paths.h"

namespace kvx::tool {

namespace {

// A 64-bit mix with every bit of its input reaching every bit of its output, the same on every host.
std::uint64_t Mixed(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Attempts at one number before the kind asked for is given up as out of reach; never met in practice, it
// keeps a kind that a seed cannot give from running for ever.
constexpr std::uint64_t kMostAttempts = 1'000'000;

struct Drawn {
  std::string puzzle;
  std::uint64_t number = 0, attempt = 0;
  bool ofKind = true;
};

// The puzzles taken so far, each kept as a hash of its own making, the same on every host: a hash met twice
// for two puzzles only draws one of them again, as a puzzle met twice is.
std::uint64_t Hashed(const std::string& puzzle) {
  std::uint64_t hash = 0;
  for (std::size_t k = 0; k < puzzle.size(); k += 8) {
    std::uint64_t word = 0;
    for (std::size_t j = k; j < std::min(k + 8, puzzle.size()); ++j)
      word = word << 8 | static_cast<unsigned char>(puzzle[j]);
    hash = Mixed(hash ^ word);
  }
  return hash;
}

// A job's worker: the method that sorts the puzzles keeps nothing from one to the next.
struct Sorter {};

}  // namespace

std::optional<PuzzleKind> KindNamed(std::string_view name) {
  if (name == "rules") return PuzzleKind::Rules;
  if (name == "search") return PuzzleKind::Search;
  if (name == "beyond") return PuzzleKind::Beyond;
  return std::nullopt;
}

PuzzleKind KindOf(const std::string& puzzle) {
  Grid grid;
  for (int b = 1; b <= topo::kBoxes; ++b) grid.Set(b, DigitValue(puzzle[static_cast<std::size_t>(b - 1)]));
  // Givens of one solution: none that the check refuses.
  const MethodFigures figures = RateSound(grid);
  if (figures.solvedByRules) return PuzzleKind::Rules;
  return figures.left.BlankCount() == 0 ? PuzzleKind::Search : PuzzleKind::Beyond;
}

std::string DrawPuzzle(std::uint64_t seed, std::uint64_t number, std::uint64_t attempt) {
  std::mt19937_64 random(Mixed(seed ^ Mixed(number ^ Mixed(attempt))));
  BoxArray<int> digits = exact::RandomFullGrid(random);
  // The boxes in an order drawn as the grid's digits are, each draw the engine's next number modulo the
  // ways left, so the order is the same on every host.
  int order[topo::kBoxes];
  for (int k = 0; k < topo::kBoxes; ++k) order[k] = k + 1;
  for (int k = topo::kBoxes - 1; k > 0; --k)
    std::swap(order[k], order[random() % static_cast<std::uint64_t>(k + 1)]);
  for (const int box : order) {
    const int digit = digits[box];
    digits[box] = 0;
    if (exact::CountSolutions(digits).solutions != 1) digits[box] = digit;
  }
  std::string puzzle(topo::kBoxes, '.');
  for (int b = 1; b <= topo::kBoxes; ++b)
    if (digits[b] != 0) puzzle[static_cast<std::size_t>(b - 1)] = static_cast<char>('0' + digits[b]);
  return puzzle;
}

void Generate(const GenerateOptions& options, const std::function<void(const std::string&)>& take,
              std::ostream* progress) {
  // The first puzzle from `attempt` on for the number that is of the kind asked for.
  const auto draw = [&options](Sorter&, std::uint64_t number, std::uint64_t attempt) {
    for (;; ++attempt) {
      std::string puzzle = DrawPuzzle(options.seed, number, attempt);
      if (!options.kind || KindOf(puzzle) == *options.kind)
        return Drawn{std::move(puzzle), number, attempt, true};
      if (attempt >= kMostAttempts) return Drawn{std::move(puzzle), number, attempt, false};
    }
  };
  std::uint64_t handed = 0;
  std::unordered_set<std::uint64_t> seen;
  std::unique_ptr<Sorter> again;
  RunInOrder<std::uint64_t, Drawn, Sorter>(
      [&]() -> std::optional<std::uint64_t> {
        if (handed == options.count) return std::nullopt;
        return handed++;
      },
      options.count, options.jobs, [] { return std::make_unique<Sorter>(); },
      [&draw](Sorter& sorter, const std::uint64_t& number) { return draw(sorter, number, 0); },
      [&](const Drawn& drawn) {
        Drawn kept = drawn;
        // A puzzle drawn before is drawn again for its number, from the next attempt on, in the order taken.
        while (kept.ofKind && !seen.insert(Hashed(kept.puzzle)).second) {
          if (!again) again = std::make_unique<Sorter>();
          kept = draw(*again, kept.number, kept.attempt + 1);
        }
        if (!kept.ofKind)
          throw std::runtime_error("no puzzle of the kind asked for came of " +
                                   std::to_string(kMostAttempts) + " attempts");
        take(kept.puzzle);
      },
      progress);
}

}  // namespace kvx::tool

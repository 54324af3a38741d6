// rule_engine_bench.cpp: the method alone, with no window or program: a pass of the rule loop (its
// assessment brought up to date and the rules tried until one places a digit) on puzzles the rules solve,
// and the method as a rating runs it on the worst search, on puzzles the rules solve and on a mixed
// collection.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "choices/rule_engine.h"
#include "puzzlefiles/puzzle_file.h"
#include "solver/perm_run.h"
#include "storage/files.h"
#include "storage/utf8_paths.h"

namespace {

namespace fs = std::filesystem;
using namespace kvx;

// The grid of each puzzle file of a folder of the benchmarks' sets.
std::vector<Grid> Grids(const std::string& set) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(KVX_FIXTURES_DIR) / "perf" / set))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<Grid> grids;
  const TextFiles reader({});
  for (const fs::path& file : files) {
    const PuzzleFile puzzle = ReadPuzzleFile(reader, Utf8Text(file));
    if (!puzzle.Loads()) throw std::runtime_error(Utf8Text(file) + ": " + puzzle.Refusal());
    Grid grid;
    for (int b = 1; b <= topo::kBoxes; ++b) grid.Set(b, puzzle.givens[b]);
    grids.push_back(grid);
  }
  if (grids.empty()) throw std::runtime_error("no puzzles in " + set);
  return grids;
}

// The puzzles of one of the rating collections: a line of 81 boxes each, "." or "0" for a blank.
std::vector<Grid> CollectionGrids(const std::string& name) {
  std::vector<Grid> grids;
  const TextFiles reader({});
  reader.ReadLines(
      Utf8Text(fs::path(KVX_FIXTURES_DIR) / "perf" / "rate" / name),
      [&](std::string& line) {
        if (line.size() < topo::kBoxes) return true;
        Grid& grid = grids.emplace_back();
        for (int b = 1; b <= topo::kBoxes; ++b) {
          const char c = line[static_cast<std::size_t>(b - 1)];
          if (c >= '1' && c <= '9') grid.Set(b, c - '0');
        }
        return true;
      },
      kvx::kLongestPuzzleLine);
  if (grids.empty()) throw std::runtime_error("no puzzles in " + name);
  return grids;
}

// Counts the rule loop's passes and shows nothing.
struct Passes {
  long long count = 0;
  void PassAssessed() { ++count; }
  void ShowPlacement(Rule, const Placement&) {}
};

void BM_RuleLoopPass(benchmark::State& state) {
  const std::vector<Grid> puzzles = Grids("rules");
  Passes passes;
  for (auto _ : state) {
    for (const Grid& puzzle : puzzles) {
      Grid grid = puzzle;
      BoxArray<std::uint16_t> choices{};
      RuleEngine engine(grid, choices);
      int stalls = 0;
      engine.RunRules(passes, stalls);
      benchmark::DoNotOptimize(grid);
    }
  }
  state.counters["per pass"] = benchmark::Counter(static_cast<double>(passes.count),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RuleLoopPass)->Unit(benchmark::kMicrosecond);

// The method as a rating runs it, bare, on the puzzle whose search has the most perms reaching the rules: the
// givens checked, the rule loop to its stall, then the rule loop of every perm that passes the conflict
// check.
void BM_SurvivingPerms(benchmark::State& state) {
  const Grid worst = Grids("survivors").back();
  long long tried = 0;
  for (auto _ : state) {
    const MethodFigures figures = Rate(worst);
    tried = figures.permsTried;
    benchmark::DoNotOptimize(figures);
  }
  state.counters["perms"] = static_cast<double>(tried);
  state.counters["per perm"] =
      benchmark::Counter(static_cast<double>(tried) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SurvivingPerms)->Unit(benchmark::kMillisecond);

// The method, bare, on each puzzle that the rules solve alone, from its givens (checked) to its full grid.
void BM_RatedByRules(benchmark::State& state) {
  const std::vector<Grid> puzzles = Grids("rules");
  for (auto _ : state) {
    for (const Grid& puzzle : puzzles) {
      const MethodFigures figures = Rate(puzzle);
      if (!figures.solvedByRules) state.SkipWithError("a puzzle of the set was not solved by the rules");
      benchmark::DoNotOptimize(figures);
    }
  }
  state.counters["per puzzle"] =
      benchmark::Counter(static_cast<double>(puzzles.size()) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RatedByRules)->Unit(benchmark::kMicrosecond);

// The method, bare, on each of the 2000 puzzles of every difficulty that --rate is measured on against
// qqwing.
void BM_RatedMixed(benchmark::State& state) {
  const std::vector<Grid> puzzles = CollectionGrids("mixed2000.txt");
  for (auto _ : state) {
    for (const Grid& puzzle : puzzles) benchmark::DoNotOptimize(Rate(puzzle));
  }
  state.counters["per puzzle"] =
      benchmark::Counter(static_cast<double>(puzzles.size()) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RatedMixed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// rule_engine_bench.cpp: the method alone, with no window or program: a pass of the rule loop (its
// assessment brought up to date and the rules tried until one places a digit) on puzzles the rules solve,
// and the rule loop of every perm of the worst search that passes the conflict check.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "choices/rule_engine.h"
#include "platform/files.h"
#include "platform/utf8_paths.h"
#include "puzzlefiles/puzzle_files.h"
#include "solver/perm_enumerator.h"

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
    Grid grid;
    int box = 0;
    reader.ReadLines(
        Utf8Text(file),
        [&](std::string& line) {
          for (const char c : line) {
            if (c >= '0' && c <= '9' && box < topo::kBoxes) grid.Set(++box, c - '0');
          }
          return box < topo::kBoxes;
        },
        kvx::kLongestPuzzleLine);
    grids.push_back(grid);
  }
  if (grids.empty()) throw std::runtime_error("no puzzles in " + set);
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

// Every perm of the search with the most perms reaching the rules, as the search runs them: from the grid
// where the rules stalled, its digits in, the rule loop to its stall.
void BM_SurvivingPerms(benchmark::State& state) {
  std::vector<Grid> grids = Grids("survivors");
  Grid base = grids.back();
  BoxArray<std::uint16_t> choices{};
  {
    RuleEngine engine(base, choices);
    NothingShown shown;
    int stalls = 0;
    engine.RunRules(shown, stalls);
  }
  PermState perm;
  perm.PermBaseGrid = base;
  PermEnumerator::CollectDualBoxes(choices, perm);
  PermEnumerator perms;
  perms.Prepare(perm);
  long long tried = 0;
  Passes passes;
  for (auto _ : state) {
    tried = 0;
    const long long total = PermEnumerator::Total(perm);
    for (long long p = 1; p < total; ++p) {
      // Past every run of perms that repeat a digit, as the search moves on.
      for (long long next; p < total && (next = perms.PastConflicts(p)) != p;) p = next;
      if (p == total) break;
      perm.PermNumber = p;
      PermEnumerator::ToBinary(perm);
      Grid grid = base;
      PermEnumerator::Apply(perm, grid);
      RuleEngine engine(grid, choices);
      int stalls = 1;
      engine.RunRules(passes, stalls);
      ++tried;
    }
  }
  state.counters["perms"] = static_cast<double>(tried);
  state.counters["per perm"] =
      benchmark::Counter(static_cast<double>(tried) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SurvivingPerms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

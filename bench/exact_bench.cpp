// exact_bench.cpp: the exact counter, counting to two, over the 2000 mixed puzzles of the speed benchmark:
// the time a puzzle over the whole set (the pace bench/exact_qqwing_bench.sh sets beside qqwing's), the
// median puzzle's own time, and a random full grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "exact/solution_counter.h"

namespace {

using namespace kvx;

// The puzzles of a collection of lines of 81: "1".."9" a given, anything else a blank box.
std::vector<BoxArray<int>> Puzzles(const std::string& name) {
  const std::string path = std::string(KVX_FIXTURES_DIR) + "/perf/rate/" + name;
  std::ifstream in(path);
  std::vector<BoxArray<int>> puzzles;
  for (std::string line; std::getline(in, line);) {
    if (line.size() < topo::kBoxes) continue;
    BoxArray<int> digits{};
    for (int b = 1; b <= topo::kBoxes; ++b) {
      const char c = line[static_cast<std::size_t>(b - 1)];
      digits[b] = c >= '1' && c <= '9' ? c - '0' : 0;
    }
    puzzles.push_back(digits);
  }
  if (puzzles.empty()) throw std::runtime_error("no puzzles in " + path);
  return puzzles;
}

// Every puzzle counted once an iteration; "per_puzzle" is the time of an iteration over the puzzles.
void BM_CountMixed2000(benchmark::State& state) {
  const std::vector<BoxArray<int>> puzzles = Puzzles("mixed2000.txt");
  int unique = 0;
  for (auto _ : state) {
    unique = 0;
    for (const BoxArray<int>& puzzle : puzzles) unique += exact::CountSolutions(puzzle).solutions == 1;
    benchmark::DoNotOptimize(unique);
  }
  if (unique != static_cast<int>(puzzles.size())) state.SkipWithError("a puzzle of the set is not unique");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.size()));
  state.counters["per_puzzle"] =
      benchmark::Counter(static_cast<double>(puzzles.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CountMixed2000)->Unit(benchmark::kMillisecond);

// Each puzzle timed alone; "median" is the median puzzle's time and "worst" the slowest's, over every
// puzzle of every iteration.
void BM_CountMixed2000Median(benchmark::State& state) {
  const std::vector<BoxArray<int>> puzzles = Puzzles("mixed2000.txt");
  std::vector<double> seconds;
  for (auto _ : state) {
    for (const BoxArray<int>& puzzle : puzzles) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(exact::CountSolutions(puzzle));
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2),
                   seconds.end());
  state.counters["median"] = seconds[seconds.size() / 2];
  state.counters["worst"] = *std::max_element(seconds.begin(), seconds.end());
}
BENCHMARK(BM_CountMixed2000Median)->Unit(benchmark::kMillisecond);

void BM_RandomFullGrid(benchmark::State& state) {
  std::mt19937_64 random(1);
  for (auto _ : state) benchmark::DoNotOptimize(exact::RandomFullGrid(random));
}
BENCHMARK(BM_RandomFullGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

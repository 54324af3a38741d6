// solve_bench.cpp: the solver over sets of real puzzles: the cost of one perm that reaches the rules, on the
// searches with the most of them, and the rule loop of puzzles the rules solve alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "program/program_probe.h"
#include "puzzlefiles/puzzle_file.h"
#include "storage/files.h"
#include "storage/utf8_paths.h"

namespace {

namespace fs = std::filesystem;

// The givens of each puzzle file of a folder, 81 digits, 0 for a blank.
std::vector<std::string> Puzzles(const std::string& set) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(KVX_FIXTURES_DIR) / "perf" / set)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> puzzles;
  const kvx::TextFiles reader({});
  for (const fs::path& file : files) {
    const kvx::PuzzleFile read = kvx::ReadPuzzleFile(reader, kvx::Utf8Text(file));
    if (!read.Loads()) throw std::runtime_error(kvx::Utf8Text(file) + ": " + read.Refusal());
    std::string puzzle;
    for (int b = 1; b <= kvx::topo::kBoxes; ++b) puzzle.push_back(static_cast<char>('0' + read.givens[b]));
    puzzles.push_back(puzzle);
  }
  if (puzzles.empty()) throw std::runtime_error("no puzzles in " + set);
  return puzzles;
}

// A program on the headless platform in a scratch folder, every question answered Yes.
struct Bench {
  Bench()
      : folder(fs::temp_directory_path() /
               ("kvx-solve-bench-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
        platform((fs::create_directories(folder), folder.string())) {
    platform.fallbackAnswer = [](kvx::Question) { return kvx::Answer::Yes; };
    program.Load();
  }
  ~Bench() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // The puzzle on the board as its givens, assessed, as a load leaves it.
  void Set(const std::string& puzzle) {
    kvx::Grid givens;
    for (int b = 1; b <= 81; ++b) givens.Set(b, puzzle[static_cast<std::size_t>(b - 1)] - '0');
    program.PutPuzzle(givens);
  }
  fs::path folder;
  kvx::HeadlessPlatform platform;
  kvx::Program program{platform};
};

// Solve It on the puzzles whose searches have the most perms reaching the rules: the time of a solve over
// its perms that reached the rules, everything a solve does included.
void BM_SurvivingPerm(benchmark::State& state) {
  const std::vector<std::string> puzzles = Puzzles("survivors");
  Bench bench;
  long long survivors = 0;
  for (auto _ : state) {
    for (const std::string& puzzle : puzzles) {
      bench.Set(puzzle);
      bench.program.Main().Solvit.RaiseClick();
      survivors += bench.program.Perm().PermsTried;
    }
  }
  state.counters["ns per surviving perm"] = benchmark::Counter(
      static_cast<double>(survivors), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["puzzles"] = static_cast<double>(puzzles.size());
}
BENCHMARK(BM_SurvivingPerm)->Unit(benchmark::kMillisecond);

// The worst of them alone, as Solve It in the tool runs it.
void BM_WorstSearch(benchmark::State& state) {
  const std::vector<std::string> puzzles = Puzzles("survivors");
  Bench bench;
  for (auto _ : state) {
    bench.Set(puzzles.back());
    bench.program.Main().Solvit.RaiseClick();
  }
  state.counters["perms reaching the rules"] = static_cast<double>(bench.program.Perm().PermsTried);
}
BENCHMARK(BM_WorstSearch)->Unit(benchmark::kMillisecond);

// The rule loop of puzzles that the four rules solve alone, each from its givens to its full grid; the time
// of an iteration is that of the whole set's rule loops, setting the boards left out.
void BM_RulesSolvable(benchmark::State& state) {
  const std::vector<std::string> puzzles = Puzzles("rules");
  Bench bench;
  double perPuzzle = 0;
  for (auto _ : state) {
    std::chrono::nanoseconds spent{0};
    for (const std::string& puzzle : puzzles) {
      bench.Set(puzzle);
      kvx::ProgramProbe inside(bench.program);
      inside.LastSolve().StallCount = 0;
      const auto start = std::chrono::steady_clock::now();
      inside.SolverPart().RuleLoop();
      spent += std::chrono::steady_clock::now() - start;
      if (bench.program.Board().BlankCount != 0) state.SkipWithError("a puzzle of the set was not solved");
    }
    const double seconds = std::chrono::duration<double>(spent).count();
    state.SetIterationTime(seconds);
    perPuzzle += seconds * 1e6 / static_cast<double>(puzzles.size());
  }
  state.counters["us per puzzle"] = benchmark::Counter(perPuzzle, benchmark::Counter::kAvgIterations);
  state.counters["puzzles"] = static_cast<double>(puzzles.size());
}
BENCHMARK(BM_RulesSolvable)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

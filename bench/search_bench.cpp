// search_bench.cpp: the whole permutation search of a puzzle whose rules stall with 20 two-choice boxes
// (2^20 perms), through the program as Solve It runs it, every result file written.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/headless/headless_platform.h"
#include "program/program.h"

namespace {

namespace fs = std::filesystem;

void BM_FullSearch(benchmark::State& state) {
  const fs::path folder =
      fs::temp_directory_path() /
      ("kvx-search-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::create_directories(folder);
  const fs::path puzzle = folder / "SudokuStall20.txt";
  fs::copy_file(fs::path(KVX_FIXTURES_DIR) / "solver" / "SudokuStall20.txt", puzzle,
                fs::copy_options::overwrite_existing);

  kvx::HeadlessPlatform platform(folder.string());
  platform.fallbackAnswer = [](kvx::Question) { return kvx::Answer::Yes; };
  kvx::Program program(platform);
  program.Load();
  program.SelectPuzzleFile(puzzle.string(), puzzle.filename().string());

  for (auto _ : state) {
    if (!program.LoadSelectedPuzzle()) throw std::runtime_error("the fixture did not load");
    program.Main().Solvit.RaiseClick();
    benchmark::DoNotOptimize(program.Perm().PermNumber);
  }
  if (program.Perm().PermNumber != (1 << 20)) state.SkipWithError("the search did not run to its end");
  state.counters["perms"] = static_cast<double>(program.Perm().PermNumber);
  state.counters["reached rules"] = static_cast<double>(program.Perm().PermsTried);
  state.counters["solutions"] = static_cast<double>(program.Perm().SolutionsFound);
  fs::remove_all(folder);
}
BENCHMARK(BM_FullSearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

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
  program.files.SelectedPuzzlePath = puzzle.string();
  program.files.SelectedFileName = puzzle.filename().string();
  program.files.ChosenFilePath = puzzle.string();
  program.files.ListSelectedFileName = puzzle.filename().string();

  for (auto _ : state) {
    if (!program.puzzles.LoadIt_Click()) throw std::runtime_error("the fixture did not load");
    program.main.Solvit.RaiseClick();
    benchmark::DoNotOptimize(program.search.perm.PermNumber);
  }
  if (program.search.perm.PermNumber != (1 << 20)) state.SkipWithError("the search did not run to its end");
  state.counters["perms"] = static_cast<double>(program.search.perm.PermNumber);
  state.counters["reached rules"] = static_cast<double>(program.search.perm.PermsTried);
  state.counters["solutions"] = static_cast<double>(program.search.perm.SolutionsFound);
  fs::remove_all(folder);
}
BENCHMARK(BM_FullSearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

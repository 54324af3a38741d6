// assessment_bench.cpp: the choice assessment on a board with about 50 blanks, the solver's hot path.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "program/program_probe.h"

namespace {

// A puzzle with 51 blank boxes.
constexpr const char* kBoard =
    "5..7..1.."
    ".7..9...3"
    "..8.3..5."
    "..6...8.4"
    "3.......2"
    "1.4...9.."
    ".1..6.7.."
    "6...2..9."
    "..2..8..5";

// The board's grid, its blanks not yet assessed.
kvx::Grid BenchGrid() {
  kvx::Grid grid;
  for (int b = 1; b <= 81; ++b) grid.Set(b, kBoard[b - 1] == '.' ? 0 : kBoard[b - 1] - '0');
  return grid;
}

void BM_FirstAssessment(benchmark::State& state) {
  kvx::HeadlessPlatform platform;
  kvx::Program program(platform);
  kvx::ProgramProbe inside(program);
  const kvx::Grid board = BenchGrid();
  int blanks = 0;
  for (int b = 1; b <= 81; ++b) {
    inside.Board().BoxValue.Set(b, board[b]);
    blanks += board.Blank(b);
  }
  state.counters["blanks"] = blanks;
  for (auto _ : state) {
    inside.Assessment().FirstAssessment();
    benchmark::DoNotOptimize(program.Board().BoxChoices);
  }
}
BENCHMARK(BM_FirstAssessment);

void BM_AssessmentRecords(benchmark::State& state) {
  kvx::HeadlessPlatform platform;
  kvx::Program program(platform);
  kvx::ProgramProbe inside(program);
  const kvx::Grid board = BenchGrid();
  for (int b = 1; b <= 81; ++b) inside.Board().BoxValue.Set(b, board[b]);
  inside.Assessment().FirstAssessment();
  for (auto _ : state) benchmark::DoNotOptimize(inside.Assessment().AssessmentRecords());
}
BENCHMARK(BM_AssessmentRecords);

}  // namespace

BENCHMARK_MAIN();

// assessment_bench.cpp: the choice assessment on a board with about 50 blanks, the solver's hot path.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_platform.h"
#include "program/program.h"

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

void BM_FirstAssessment(benchmark::State& state) {
  kvx::HeadlessPlatform platform;
  kvx::Program program(platform);
  int blanks = 0;
  for (int b = 1; b <= 81; ++b) {
    const char c = kBoard[b - 1];
    program.board.BoxValue.Set(b, c == '.' ? 0 : c - '0');
    blanks += c == '.';
  }
  state.counters["blanks"] = blanks;
  for (auto _ : state) {
    program.choices.FirstAssessment();
    benchmark::DoNotOptimize(program.board.BoxChoices);
  }
}
BENCHMARK(BM_FirstAssessment);

void BM_AssessmentRecords(benchmark::State& state) {
  kvx::HeadlessPlatform platform;
  kvx::Program program(platform);
  for (int b = 1; b <= 81; ++b) program.board.BoxValue.Set(b, kBoard[b - 1] == '.' ? 0 : kBoard[b - 1] - '0');
  program.choices.FirstAssessment();
  for (auto _ : state) benchmark::DoNotOptimize(program.choices.AssessmentRecords());
}
BENCHMARK(BM_AssessmentRecords);

}  // namespace

BENCHMARK_MAIN();

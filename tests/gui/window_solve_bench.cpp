// window_solve_bench.cpp: Solve It in the real window (offscreen) against the headless program on the same
// puzzle, in one run, and the paint that brings the window up to date after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include "gui/window_program.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "program/program.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPuzzle = "SudokuSurvivors.txt";

// A scratch folder holding the puzzle, made the current folder.
struct Folder {
  Folder()
      : path(fs::temp_directory_path() /
             ("kvx-window-bench-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
    fs::create_directories(path);
    fs::copy_file(fs::path(KVX_FIXTURES_DIR) / "solver" / kPuzzle, path / kPuzzle);
    fs::current_path(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(path, ec);
  }
  fs::path path;
};

void Select(kvx::Program& program, const fs::path& folder) {
  program.SelectPuzzleFile((folder / kPuzzle).string(), kPuzzle);
}

void BM_HeadlessSolveIt(benchmark::State& state) {
  Folder folder;
  kvx::HeadlessPlatform platform(folder.path.string());
  platform.fallbackAnswer = [](kvx::Question) { return kvx::Answer::Yes; };
  kvx::Program program(platform);
  program.Load();
  Select(program, folder.path);
  for (auto _ : state) {
    state.PauseTiming();
    program.LoadSelectedPuzzle();
    state.ResumeTiming();
    program.Main().Solvit.RaiseClick();
  }
}
BENCHMARK(BM_HeadlessSolveIt)->Unit(benchmark::kMillisecond);

// The same click in the window: the handler's time, then, apart, what the event loop does after it to bring
// every widget up to date and paint it.
void BM_WindowSolveIt(benchmark::State& state) {
  Folder folder;
  kvx::test::WindowProgram shown;
  kvx::qt::QtPlatform& platform = shown.platform;
  kvx::Program& program = shown.program;
  const auto& bindings = shown.bindings;
  QCoreApplication::processEvents();
  Select(program, folder.path);
  double paintMs = 0, worstPaintMs = 0, paintsDuring = 0;
  for (auto _ : state) {
    state.PauseTiming();
    program.LoadSelectedPuzzle();
    QCoreApplication::processEvents();
    kvx::test::AnswerTheSolvesQuestions(platform);
    const std::uint64_t paintsBefore = bindings.front()->Paints();
    state.ResumeTiming();
    program.Main().Solvit.RaiseClick();
    state.PauseTiming();
    paintsDuring += static_cast<double>(bindings.front()->Paints() - paintsBefore);
    const auto start = std::chrono::steady_clock::now();
    platform.SyncAll();
    bindings.front()->TopWidget()->repaint();
    QCoreApplication::processEvents();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    paintMs += ms;
    worstPaintMs = std::max(worstPaintMs, ms);
    state.ResumeTiming();
  }
  state.counters["ms to paint after"] = benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
  state.counters["worst ms to paint"] = worstPaintMs;
  state.counters["paints during"] = benchmark::Counter(paintsDuring, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowSolveIt)->Unit(benchmark::kMillisecond);

void BM_QtPlatformNoWindow(benchmark::State& state) {
  Folder folder;
  kvx::qt::QtPlatform platform;
  kvx::Program program(platform);
  program.Load();
  Select(program, folder.path);
  for (auto _ : state) {
    state.PauseTiming();
    program.LoadSelectedPuzzle();
    kvx::test::AnswerTheSolvesQuestions(platform);
    state.ResumeTiming();
    program.Main().Solvit.RaiseClick();
  }
}
BENCHMARK(BM_QtPlatformNoWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

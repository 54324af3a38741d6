#!/usr/bin/env bash
# test.sh: installs what is missing, builds everything and runs every test, stage by stage: the format check,
# the build, the core tests, the widget tests offscreen, the end-to-end tests under Xvfb, the install tests,
# each benchmark briefly and a timed --rate of the tool, the core tests and the solver tool again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the core tests with the rules' box-at-a-time loops, each
# fuzz target of the readers for a short time, and the core tests and the solver tool built for Windows under
# Wine. Each build is one of CMakePresets.json's. Each stage prints one line (what, passed or failed, how
# long); its output goes to a log in the build folder's logs/, and a stage that fails prints the end of its
# log and ends the command with status 1. Where the machine has the cores, stages that do not depend on each
# other run side by side: the sanitizer, portable, fuzz and Windows builds, then the sanitizer and portable
# tests and the fuzz runs; the tests of the window and the benchmarks run alone, as what they measure or wait
# for is time.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${KVX_BUILD_DIR:-$root/build}"
logs="$build/logs"
mkdir -p "$logs"
started=$SECONDS
# The stages that were skipped, a name a line: stages side by side run in shells of their own.
skipped=$(mktemp)
trap 'rm -f "$skipped"' EXIT

# stage NAME COMMAND...: runs one stage, its output into logs/NAME.log.
stage() {
  local name=$1
  shift
  local log="$logs/${name// /_}.log" begun=$SECONDS status=0
  "$@" >"$log" 2>&1 </dev/null || status=$?
  local took=$((SECONDS - begun))
  if [[ $status -ne 0 ]]; then
    printf '%-28s FAILED  %4d s  (status %d; %s)\n' "$name" "$took" "$status" "$log"
    tail -n 40 "$log" | sed 's/^/    /'
    exit 1
  fi
  # A stage that could not run here says so on its last line, beginning with SKIP.
  local last
  last=$(tail -n 1 "$log")
  if [[ $last == SKIP* ]]; then
    printf '%-28s skipped %4d s  (%s)\n' "$name" "$took" "${last#SKIP }"
    echo "$name" >>"$skipped"
  else
    printf '%-28s passed  %4d s\n' "$name" "$took"
  fi
}

# Every C++ file as .clang-format lays it out (Debian's clang-format).
format_check() {
  local sources=()
  while IFS= read -r -d '' source; do
    sources+=("$source")
  done < <(cd "$root" && find src tools tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
  if ! (cd "$root" && clang-format --dry-run --Werror "${sources[@]}"); then
    echo "some files differ from .clang-format: run clang-format -i on them"
    return 1
  fi
}

# side_by_side "FUNCTION [ARGUMENT...]"...: runs each function's stages at the same time as the others' where
# the machine has the cores (else one after another), and fails when one of them failed.
side_by_side() {
  local pids=() failed=0 group
  for group in "$@"; do
    # shellcheck disable=SC2086 # a function and its arguments, split as written
    if (($(nproc) >= 4)); then
      $group &
      pids+=($!)
    else
      ($group) || failed=1
    fi
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  ((failed == 0)) || exit 1
}

# configure PRESET FOLDER: a build of CMakePresets.json's, in the folder given.
configure() { (cd "$root" && cmake --preset "$1" -B "$2"); }

# ctest_in FOLDER ARGUMENTS...: the tests of a build, every core busy.
ctest_in() {
  local folder=$1
  shift
  (cd "$folder" && ctest --output-on-failure --no-tests=error -j "$(nproc)" "$@")
}

stage "packages" "$root/scripts/deps.sh" test
stage "format" format_check
stage "configure" configure release "$build"
stage "build" cmake --build "$build"
stage "core tests" ctest_in "$build" -LE 'widget|e2e|install'
stage "widget tests" ctest_in "$build" -L widget
stage "end-to-end tests" ctest_in "$build" -L e2e
stage "install tests" ctest_in "$build" -L install

# The sanitizer build (the core, its tests and the solver tool under AddressSanitizer and
# UndefinedBehaviorSanitizer), the portable build (the same with the rules' box-at-a-time loops, which a
# compiler without GCC's vector extensions builds), the fuzz targets of the readers, and the Windows build with
# its tests under Wine (skipped where Wine cannot run).
asan="$build-asan"
portable="$build-portable"
fuzz="$build-fuzz"
sanitizer_build() {
  stage "sanitizer configure" configure asan "$asan"
  stage "sanitizer build" cmake --build "$asan"
}
portable_build() {
  stage "portable configure" configure portable "$portable"
  stage "portable build" cmake --build "$portable"
}
fuzz_build() {
  stage "fuzz configure" configure fuzz "$fuzz"
  stage "fuzz build" cmake --build "$fuzz"
}
windows() {
  stage "windows" env KVX_WINDOWS_BUILD_DIR="$build-windows" "$root/scripts/windows_test.sh"
}
side_by_side sanitizer_build portable_build fuzz_build windows

# Any sanitizer report fails the test that made it. Each fuzz target runs for a bounded time from the seed
# corpus kept in the tree; what it finds new goes to a scratch folder, and a crash leaves its input in the
# fuzz build.
sanitized_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest_in "$asan"
}
sanitizer_tests() {
  stage "sanitizer tests" sanitized_tests
}
portable_tests() {
  stage "portable tests" ctest_in "$portable" -LE slow
}
fuzz_run() {
  local target=$1 scratch status=0
  scratch=$(mktemp -d)
  "$fuzz/tests/fuzz/fuzz_$target" -max_total_time="${KVX_FUZZ_SECONDS:-10}" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$fuzz/crash-$target-" \
    "$scratch" "$root/tests/fuzz/corpus/$target" || status=$?
  rm -rf "$scratch"
  return "$status"
}
fuzz_target() {
  stage "fuzz $1" fuzz_run "$1"
}
side_by_side sanitizer_tests portable_tests "fuzz_target loader" "fuzz_target solve" "fuzz_target perm_list" \
  "fuzz_target history" "fuzz_target collection"

# Each benchmark briefly, and the solver tool's --rate over a qqwing collection on 1, 2 and every core, on a
# machine the other stages have left quiet.
benches=()
while IFS= read -r -d '' bench; do
  benches+=("$bench")
done < <(find "$build/bench" -maxdepth 1 -type f -name '*_bench' -perm -u+x -print0 | sort -z)
if [[ ${#benches[@]} -eq 0 ]]; then
  echo "no benchmarks were built" >&2
  exit 1
fi
for bench in "${benches[@]}"; do
  name=$(basename "$bench")
  stage "benchmark $name" env QT_QPA_PLATFORM=offscreen "$bench" --benchmark_min_time=0.05
done
stage "benchmark rate_bench" "$root/bench/rate_bench.sh" "$build/tools/kvx-sudoku-solve" \
  "$root/tests/fixtures/perf/rate/qqwing3000.txt" 5
# How --rate's jobs scale: pinned 4 against pinned 1, the default number against 4, and its system time.
stage "benchmark jobs_bench" "$root/bench/jobs_bench.sh" "$build/tools/kvx-sudoku-solve" \
  "$root/tests/fixtures/perf/rate/qqwing3000.txt" 3
# The program's start to its main window on the screen, against a minimal Qt window's.
stage "benchmark startup_bench" "$root/bench/startup_bench.sh" "$build/src/app/kvx-sudoku" \
  "$build/bench/minimal_window" "$build/bench/map_time" 9
# --rate against qqwing --solve on the same collections, the worst search's seconds, two jobs against one.
stage "benchmark qqwing_bench" "$root/bench/qqwing_bench.sh" "$build/tools/kvx-sudoku-solve" 3
# The exact counter against qqwing's count of solutions on the same 2000 puzzles.
stage "benchmark exact_qqwing_bench" "$root/bench/exact_qqwing_bench.sh" "$build/bench/exact_bench" 5
# A skipped stage is told on the last line too, so that a run that left one out does not pass for a whole one.
summary="All tests passed"
skips=$(wc -l <"$skipped")
if ((skips > 0)); then
  summary+=", $skips stage$( ((skips == 1)) || echo s) skipped ($(paste -sd ',' "$skipped" | sed 's/,/, /g'))"
fi
echo "$summary in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s; the logs are in $logs."

#!/usr/bin/env bash
# test.sh: installs what is missing, builds everything and runs every test, stage by stage: the format check,
# the build, the core tests, the widget tests offscreen, the end-to-end tests under Xvfb, the install tests,
# each benchmark briefly and a timed --rate of the tool, the core tests and the solver tool again under
# AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target of the readers for a short time, and the
# core tests and the solver tool built for Windows under Wine. Each stage prints one line (what, passed or
# failed, how long); its output goes to a log in the build folder's logs/, and a stage that fails prints the
# end of its log and ends the command with status 1.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${KVX_BUILD_DIR:-$root/build}"
logs="$build/logs"
mkdir -p "$logs"
started=$SECONDS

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

# ctest_in FOLDER ARGUMENTS...: the tests of a build, every core busy.
ctest_in() {
  local folder=$1
  shift
  (cd "$folder" && ctest --output-on-failure --no-tests=error -j "$(nproc)" "$@")
}

stage "packages" "$root/scripts/deps.sh" test
stage "format" format_check
stage "configure" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRICT=ON \
  -DKVX_BUILD_GUI=ON -DKVX_BUILD_TESTS=ON -DKVX_BUILD_BENCH=ON
stage "build" cmake --build "$build"
stage "core tests" ctest_in "$build" -LE 'widget|e2e|install'
stage "widget tests" ctest_in "$build" -L widget
stage "end-to-end tests" ctest_in "$build" -L e2e
stage "install tests" ctest_in "$build" -L install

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
# The solver tool's --rate over a qqwing collection on 1, 2 and every core: a timed run of the tool itself.
stage "benchmark rate_bench" "$root/bench/rate_bench.sh" "$build/tools/kvx-sudoku-solve" \
  "$root/tests/fixtures/perf/rate/qqwing3000.txt" 5
# --rate against qqwing --solve on the same collections, the worst search's seconds, two jobs against one.
stage "benchmark qqwing_bench" "$root/bench/qqwing_bench.sh" "$build/tools/kvx-sudoku-solve" 3

# The core, its tests and the solver tool once more, under AddressSanitizer and UndefinedBehaviorSanitizer:
# any report fails the test that made it.
asan="$build-asan"
stage "sanitizer configure" cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTRICT=ON \
  -DKVX_SANITIZE=ON -DKVX_BUILD_GUI=OFF -DKVX_BUILD_TESTS=ON -DKVX_BUILD_BENCH=OFF
stage "sanitizer build" cmake --build "$asan"
sanitized_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest_in "$asan"
}
stage "sanitizer tests" sanitized_tests

# Each fuzz target of the readers for a bounded time, from the seed corpus kept in the tree; what it finds
# new goes to a scratch folder, and a crash leaves its input in the fuzz build.
fuzz="$build-fuzz"
stage "fuzz configure" env CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$fuzz" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVX_FUZZ=ON -DKVX_BUILD_GUI=OFF -DKVX_BUILD_TESTS=OFF -DKVX_BUILD_BENCH=OFF
stage "fuzz build" cmake --build "$fuzz"
fuzz_run() {
  local target=$1 scratch status=0
  scratch=$(mktemp -d)
  "$fuzz/tests/fuzz/fuzz_$target" -max_total_time="${KVX_FUZZ_SECONDS:-10}" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$fuzz/crash-$target-" \
    "$scratch" "$root/tests/fuzz/corpus/$target" || status=$?
  rm -rf "$scratch"
  return "$status"
}
for target in loader solve perm_list history; do
  stage "fuzz $target" fuzz_run "$target"
done

# The core tests and the solver tool built for Windows and run under Wine (skipped where Wine cannot run).
stage "windows" "$root/scripts/windows_test.sh"
echo "All tests passed in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s; the logs are in $logs."

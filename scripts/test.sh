#!/usr/bin/env bash
# test.sh: installs what is missing, builds everything and runs every test: the core tests, the widget tests
# offscreen, the end-to-end test under Xvfb, each benchmark briefly and a timed --rate of the tool, the core
# tests and the solver tool again under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target of
# the readers for a short time, and the core tests and the solver tool built for Windows under Wine.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${KVX_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"

# Every C++ file as .clang-format lays it out (Debian's clang-format).
sources=()
while IFS= read -r -d '' source; do
  sources+=("$source")
done < <(cd "$root" && find src tools tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if ! (cd "$root" && clang-format --dry-run --Werror "${sources[@]}"); then
  echo "some files differ from .clang-format: run clang-format -i on them" >&2
  exit 1
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRICT=ON \
  -DKVX_BUILD_GUI=ON -DKVX_BUILD_TESTS=ON -DKVX_BUILD_BENCH=ON
cmake --build "$build"

(cd "$build" && ctest --output-on-failure --no-tests=error -j "$(nproc)")

benches=()
while IFS= read -r -d '' bench; do
  benches+=("$bench")
done < <(find "$build/bench" -maxdepth 1 -type f -name '*_bench' -perm -u+x -print0 | sort -z)
if [[ ${#benches[@]} -eq 0 ]]; then
  echo "no benchmarks were built" >&2
  exit 1
fi
for bench in "${benches[@]}"; do
  echo "== $(basename "$bench")"
  QT_QPA_PLATFORM=offscreen "$bench" --benchmark_min_time=0.05
done
# The solver tool's --rate over a qqwing collection on 1, 2 and every core: a timed run of the tool itself.
echo "== rate_bench"
"$root/bench/rate_bench.sh" "$build/tools/kvx-sudoku-solve" "$root/tests/fixtures/perf/rate/qqwing3000.txt" 5

# The core, its tests and the solver tool once more, under AddressSanitizer and UndefinedBehaviorSanitizer:
# any report fails the test that made it.
asan="$build-asan"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTRICT=ON -DKVX_SANITIZE=ON \
  -DKVX_BUILD_GUI=OFF -DKVX_BUILD_TESTS=ON -DKVX_BUILD_BENCH=OFF
cmake --build "$asan"
(cd "$asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --no-tests=error -j "$(nproc)")

# Each fuzz target of the readers for a bounded time, from the seed corpus kept in the tree; what it finds
# new goes to a scratch folder, and a crash leaves its input in the fuzz build.
fuzz="$build-fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVX_FUZZ=ON \
  -DKVX_BUILD_GUI=OFF -DKVX_BUILD_TESTS=OFF -DKVX_BUILD_BENCH=OFF
cmake --build "$fuzz"
for target in loader solve perm_list history collection; do
  echo "== fuzz_$target"
  scratch=$(mktemp -d)
  "$fuzz/tests/fuzz/fuzz_$target" -max_total_time="${KVX_FUZZ_SECONDS:-10}" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$fuzz/crash-$target-" \
    "$scratch" "$root/tests/fuzz/corpus/$target"
  rm -rf "$scratch"
done

# The core tests and the solver tool built for Windows and run under Wine (SKIP where Wine cannot run).
"$root/scripts/windows_test.sh"
echo "All tests passed."

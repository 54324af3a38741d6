#!/usr/bin/env bash
# test.sh: installs what is missing, builds everything and runs every test: the core tests, the widget tests
# offscreen, the end-to-end test under Xvfb, and each benchmark briefly.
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
  "$bench" --benchmark_min_time=0.05
done
echo "All tests passed."

#!/usr/bin/env bash
# run.sh: installs what building and running need where it is missing, builds the program and starts it in its
# per-user working folder, as the installed launcher does, with this tree's build and its notes and sample
# puzzles. The build folder is configured once, without tests or benchmarks; later starts only bring the
# program up to date.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${KVX_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVX_BUILD_GUI=ON -DKVX_BUILD_TESTS=OFF \
    -DKVX_BUILD_BENCH=OFF
fi
cmake --build "$build" --target kvx-sudoku

# With no display the program itself says so and how to run it on a virtual one.
KVX_SUDOKU_PROGRAM="$build/src/app/kvx-sudoku" KVX_SUDOKU_DATA="$root/data" exec sh "$root/packaging/kvx-sudoku.in"

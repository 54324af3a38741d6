#!/usr/bin/env bash
# run.sh: installs what building and running need where it is missing, builds the program and the solver tool
# and starts the program in its per-user working folder, as the installed launcher does, with this tree's build
# and its notes and sample puzzles. The build folder is configured once, without tests or benchmarks; later
# starts only bring the two up to date.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${KVX_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVX_BUILD_GUI=ON -DKVX_BUILD_TESTS=OFF \
    -DKVX_BUILD_BENCH=OFF
fi
# The tool too, so that its examples can be run beside the window (build/tools/kvx-sudoku-solve).
cmake --build "$build" --target kvx-sudoku kvx-sudoku-solve

# With no display the program itself says so and how to run it on a virtual one.
KVX_SUDOKU_PROGRAM="$build/src/app/kvx-sudoku" KVX_SUDOKU_DATA="$root/data" exec sh "$root/packaging/kvx-sudoku.in"

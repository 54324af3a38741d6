#!/usr/bin/env bash
# run.sh: installs what is missing, builds the program and starts it in its per-user working folder, as the
# installed launcher does, with this tree's build and its notes and sample puzzles.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVX_BUILD_GUI=ON
cmake --build "$root/build" --target kvx-sudoku

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  cat >&2 <<MESSAGE
KVX Sudoku is built, but there is no display to show its window on (DISPLAY and WAYLAND_DISPLAY are empty).
Run it from a desktop session (a terminal inside the desktop, or ssh -X from one), or on a virtual
display with:  xvfb-run -a $root/scripts/run.sh
MESSAGE
  exit 1
fi

KVX_SUDOKU_PROGRAM="$root/build/src/app/kvx-sudoku" KVX_SUDOKU_DATA="$root/data" exec sh "$root/packaging/kvx-sudoku.in"

#!/usr/bin/env bash
# run.sh: installs what is missing, builds the program and starts it in its per-user working folder.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVX_BUILD_GUI=ON
cmake --build "$root/build" --target kvx-sudoku

# The program keeps its settings, history and result files in the folder it runs in.
home="${XDG_DATA_HOME:-$HOME/.local/share}/kvx-sudoku"
mkdir -p "$home"
shopt -s nullglob
for file in "$root"/data/*; do
  if [[ ! -e $home/$(basename "$file") ]]; then
    cp -R "$file" "$home/"
  fi
done

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  cat >&2 <<MESSAGE
KVX Sudoku is built, but there is no display to show its window on (DISPLAY and WAYLAND_DISPLAY are empty).
Run it from a desktop session (a terminal inside the desktop, or ssh -X from one), or on a virtual
display with:  xvfb-run -a $root/scripts/run.sh
MESSAGE
  exit 1
fi

cd "$home"
exec "$root/build/src/app/kvx-sudoku"

#!/usr/bin/env bash
# startup_bench.sh: the time from starting kvx-sudoku to its main window on the screen (a later run: the
# marker, the settings and a history are in its folder, so no welcome comes first), against a minimal Qt
# window of the same size, bare and with one label of text (which loads the host's fonts, as any window showing
# a word must), taken in turn round after round under one Xvfb; each the median of its rounds, and the ratios
# of the medians. Usage: startup_bench.sh PROGRAM MINIMAL_WINDOW MAP_TIME [ROUNDS]
set -euo pipefail
program=$(readlink -f "$1")
minimal=$(readlink -f "$2")
map_time=$(readlink -f "$3")
rounds=${4:-15}
if ! command -v Xvfb >/dev/null; then
  echo "SKIP Xvfb is not installed"
  exit 0
fi
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
# The program opens at its own size, whatever zoom the person running the benchmark keeps.
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
  XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$work/runtime"
unset WAYLAND_DISPLAY
mkdir "$work/run"
printf 'Sudoku first loaded 03-29-2006 14:05:09\r\n' >"$work/run/SudokuClear.sys"
printf '/\r\n\r\n' >"$work/run/SudokuSettings.sys"
printf '%s\r\n' "$work/run" >"$work/run/SudokuHistory.sys"

median() { sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
: >"$work/program" && : >"$work/minimal" && : >"$work/label"
# One of each first, unmeasured: the first start of any program reads its files from the disk.
(cd "$work/run" && "$map_time" "$program" >/dev/null)
"$map_time" "$minimal" >/dev/null
for ((round = 0; round < rounds; round++)); do
  (cd "$work/run" && "$map_time" "$program") >>"$work/program"
  "$map_time" "$minimal" >>"$work/minimal"
  "$map_time" "$minimal" label >>"$work/label"
done
program_ms=$(median <"$work/program")
minimal_ms=$(median <"$work/minimal")
label_ms=$(median <"$work/label")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf 'start to window mapped, median of %d: kvx-sudoku %.1f ms; minimal Qt window %.1f ms (ratio %s); with one\n' \
  "$rounds" "$program_ms" "$minimal_ms" "$(ratio "$program_ms" "$minimal_ms")"
printf 'label of text %.1f ms (ratio %s)\n' "$label_ms" "$(ratio "$program_ms" "$label_ms")"

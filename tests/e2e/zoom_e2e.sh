#!/usr/bin/env bash
# zoom_e2e.sh: the built program under Xvfb zoomed with the keys a person presses: Ctrl+plus makes the window
# bigger, Ctrl+0 gives its own size back, and the zoom chosen is the one the next start opens at, kept in the
# desktop's settings folder while the working folder's files keep their bytes.
# Usage: zoom_e2e.sh PROGRAM CLOSE_WINDOW SCREENSHOT_DIR
set -euo pipefail

program=$1
close_window=$2
shots=$3
readonly caption="KVX Sudoku 29MAR06"

source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
e2e_begin xdotool import

# A run after the first (no welcome), its settings folder empty.
mkdir "$work/run"
printf 'Sudoku first loaded 03-29-2006 14:05:09\r\n' >"$work/run/SudokuClear.sys"
printf '/\r\n\r\n' >"$work/run/SudokuSettings.sys"
: >"$work/run/SudokuHistory.sys"
settings="$XDG_CONFIG_HOME/kvx/kvx-sudoku.conf"

start() {
  (cd "$work/run" && exec "$program") >>"$work/program.log" 2>&1 &
  app_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1) ||
    fail "no window titled \"$caption\""
  xdotool windowfocus --sync "$window" || fail "could not give the window the focus"
}
size() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  echo "${WIDTH}x${HEIGHT}"
}
# Sends key $1 and waits up to five seconds for the window to be $2 (WIDTHxHEIGHT) in size.
key_gives() {
  xdotool key --clearmodifiers "$1"
  for _ in $(seq 50); do
    [[ $(size) == "$2" ]] && return 0
    sleep 0.1
  done
  fail "$1 left the window $(size), not $2"
}
folder_bytes() { (cd "$work/run" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

start
[[ $(size) == 686x478 ]] || fail "the first start's window is $(size), not 686x478"
before=$(folder_bytes)

# Ctrl+plus: at least 1.2 times as wide (125%), and kept.
key_gives ctrl+plus 858x598
grep -qx 'zoom=125' "$settings" || fail "the zoom is not kept in $settings: $(cat "$settings" 2>&1)"
# Ctrl+= as Ctrl+plus: 150%, looked at in its screenshot.
key_gives ctrl+equal 1029x717
mkdir -p "$shots"
shot "$shots/main_window_zoom_e2e.png"
key_gives ctrl+minus 858x598
key_gives ctrl+0 686x478
key_gives ctrl+plus 858x598
[[ $(folder_bytes) == "$before" ]] || fail "zooming changed the working folder's files"
close_and_end "$window"

# The next start opens at the zoom kept, and the desktop's own scaling applies on top of it.
start
[[ $(size) == 858x598 ]] || fail "the next start's window is $(size), not the 858x598 of the zoom kept"
close_and_end "$window"
QT_SCALE_FACTOR=1.5 start
[[ $(size) == 1287x897 ]] || fail "at QT_SCALE_FACTOR=1.5 the window is $(size), not 1.5 times 858x598"
close_and_end "$window"
# Ctrl+0 gives 100% again, and that is kept too.
start
key_gives ctrl+0 686x478
close_and_end "$window"
grep -qx 'zoom=100' "$settings" || fail "100% is not kept in $settings: $(cat "$settings" 2>&1)"
echo "PASS: zoomed with the keys and kept for the next start; 150% in $shots/main_window_zoom_e2e.png"

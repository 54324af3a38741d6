#!/usr/bin/env bash
# startup_error_e2e.sh: the built program under Xvfb in a folder whose settings file is missing: start-up
# reports it in the error window, which stands in front of the main window shown after it, where a person
# sees it. Usage: startup_error_e2e.sh PROGRAM CLOSE_WINDOW SCREENSHOT_DIR
set -euo pipefail

program=$1
close_window=$2
shots=$3
readonly caption="KVX Sudoku 29MAR06" error_caption="KVX Sudoku Error Message"

source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
e2e_begin xdotool xwininfo import convert

# A run after the first (the marker is there), with no settings file.
mkdir "$work/run"
printf 'Sudoku first loaded 03-29-2006 14:05:09\r\n' >"$work/run/SudokuClear.sys"
(cd "$work/run" && exec "$program") >"$work/program.log" 2>&1 &
app_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1) ||
  fail "no main window"
error=$(timeout 30 xdotool search --sync --onlyvisible --name "^${error_caption}\$" | head -n1) ||
  fail "start-up showed no error window for the missing settings file"
sleep 1

# With no window manager the windows stack as the program asked: the error window must be above the main one.
stack=$(xwininfo -root -children | grep -oE '"(KVX Sudoku 29MAR06|KVX Sudoku Error Message)"' | tr -d '"')
[[ $(head -n1 <<<"$stack") == "$error_caption" ]] ||
  fail "the main window lies over the error window; from the top: $(tr '\n' '|' <<<"$stack")"
# And a person sees it: the red frame of its system panel on the screen, where the main window would cover it.
read -r ex ey < <(xwininfo -id "$error" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { print x, $4 }')
mkdir -p "$shots"
import -window root "$work/screen.png"
cp "$work/screen.png" "$shots/startup_error_e2e.png"
frame=$(convert "$work/screen.png" -format "%[pixel:p{$((ex + $(px $((240 + 3255 / 2))))),$((ey + $(px 120)))}]" info:)
[[ $frame == "red" || $frame == "srgb(255,0,0)" ]] ||
  fail "the error window's red frame is not on the screen (the pixel there is $frame)"

close_and_end "$window"
echo "PASS: the error window stands in front of the main window ($shots/startup_error_e2e.png)"

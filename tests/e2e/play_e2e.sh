#!/usr/bin/env bash
# play_e2e.sh: the keys of play on the built program under Xvfb, sent with xdotool as a person presses them: a
# digit undone and redone, the arrows, Delete and Backspace, Set New Game and Solve It undone; then, through
# DIR, a puzzle beyond the method ends with words that say it was not solved, and a puzzle whose givens
# repeat a digit is told as it loads. Usage: play_e2e.sh PROGRAM CLOSE_WINDOW SCREENSHOT_DIR
set -euo pipefail

program=$1
close_window=$2
shots=$3
readonly caption="KVX Sudoku 29MAR06" dir_caption="Sudoku Drive, Folder and Directory File Selection"

source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
e2e_begin xdotool import convert
run="$work/run"
mkdir "$run"
# A run after the first: no welcome.
printf 'Sudoku first loaded 03-29-2006 14:05:09\r\n' >"$run/SudokuClear.sys"
printf '/\r\n\r\n' >"$run/SudokuSettings.sys"
: >"$run/SudokuHistory.sys"
# One solution, which the four rules and the two-choice search do not reach.
printf '%s\r\n' 001000080 000090006 306000120 007408090 002039000 040700002 000003800 000070004 000002009 \
  >"$run/SudokuBeyond.txt"

(cd "$run" && exec "$program") >"$work/program.log" 2>&1 &
app_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1) ||
  fail "no window titled \"$caption\""
mkdir -p "$shots"

failed_shot="$shots/play_e2e_failed.png"
# The puzzle grid, lines and all, as one signature: equal pictures, equal boards.
left_grid() { convert "$1" -crop "$(px 4350)x$(px 4350)+$(px 170)+$(px 290)" +repage -format '%#' info:; }
shows_digit() { [[ $(channel_min "$screen" "$(h1_area "$1")" B) -lt 35 ]]; }
is_empty() { [[ $(colours "$screen" "$(h1_area "$1")") == 1 ]]; }
is_yellow() { [[ $(corner "$screen" "$(h1_area "$1")") == "255,255,0" ]]; }
grid_is() { [[ $(left_grid "$screen") == "$1" ]]; }
grid_is_not() { [[ $(left_grid "$screen") != "$1" ]]; }
label6_area() { echo "4x4+$(($(px 4800) + 3))+$(($(px 4800) + 3))"; }
all_done() { [[ $(corner "$screen" "$(label6_area)") == "0,255,0" ]]; }
not_done() { ! all_done; }
# Red ink on the top line, where the words of an unsolved finish stand.
top_line_red() {
  [[ $(convert "$screen" -crop "$(px 10080)x$(px 285)+$(px 60)+0" +repage -fx 'r>0.7&&g<0.3&&b<0.3' \
    -format '%[fx:int(mean*w*h)]' info:) -gt 50 ]]
}

shot "$work/start.png"
# A blank box with a blank box on its right.
box=0
for b in $(seq 80); do
  if ((b % 9 != 0)) && [[ $(colours "$work/start.png" "$(h1_area "$b")") == 1 &&
    $(colours "$work/start.png" "$(h1_area $((b + 1)))") == 1 ]]; then
    box=$b
    break
  fi
done
[[ $box -gt 0 ]] || fail "the first game has no two blank boxes side by side"
next=$((box + 1))
echo "boxes $box and $next"
r=$(((box - 1) / 9))
c=$(((box - 1) % 9))
click_twips $((240 + 480 * c)) $((360 + 480 * r)) 375 375
park
wait_for "the clicked box $box did not turn yellow" is_yellow "$box"

xdotool key 5
wait_for "the digit 5 did not appear in box $box" shows_digit "$box"
xdotool key ctrl+z
wait_for "Ctrl+Z did not empty box $box again" is_empty "$box"
xdotool key ctrl+y
wait_for "Ctrl+Y did not bring the 5 back into box $box" shows_digit "$box"
xdotool key Right
wait_for "the right arrow did not move the yellow box to box $next" is_yellow "$next"
xdotool key 6
wait_for "the digit after the arrow did not land in box $next" shows_digit "$next"
xdotool key Delete
wait_for "Delete did not empty box $next" is_empty "$next"
xdotool key Left
wait_for "the left arrow did not move the yellow box back to box $box" is_yellow "$box"
xdotool key BackSpace
wait_for "Backspace did not empty box $box" is_empty "$box"
cp "$screen" "$shots/play_e2e_keys.png"

# Set New Game, then Ctrl+Z: the game before it, as it was.
before=$(left_grid "$screen")
click_twips 7200 5400 975 615 # "Set New Game"
park
wait_for "Set New Game dealt no other game" grid_is_not "$before"
xdotool key ctrl+z
wait_for "Ctrl+Z did not bring back the game before Set New Game" grid_is "$before"

# Solve It, then Ctrl+Z: the board before the solve, and no "ALL DONE!".
click_twips 1080 5400 735 615 # "Solve It"
park
wait_for "Solve It did not show ALL DONE!" all_done
grid_is_not "$before" || fail "Solve It changed nothing on the board"
xdotool key ctrl+z
wait_for "Ctrl+Z did not undo Solve It" grid_is "$before"
wait_for "ALL DONE! stayed after Solve It was undone" not_done

# DIR, and a double-click on the one puzzle file the list shows.
open_first_file() {
  click_twips 240 6120 735 615 # "DIR"
  park
  local fw
  fw=$(timeout 20 xdotool search --sync --onlyvisible --name "^${dir_caption}\$" | head -n1) ||
    fail "DIR did not open the file selection window"
  sleep 0.5
  # The list as the folder holds it now.
  click_in "$fw" 4800 460 975 300 # "Refresh"
  sleep 0.5
  xdotool mousemove --window "$fw" $(($(px 3360) + 30)) $(($(px 840) + 9)) click --repeat 2 --delay 100 1
  park
}
open_first_file
# The long search is asked about, then the grid copy: Yes, then No, so the solve ends at the copy.
click_twips 1080 5400 735 615 # "Solve It"
park
answer() {
  local box
  box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sudoku$' | head -n1) || fail "$2"
  sleep 0.3
  xdotool windowfocus --sync "$box" key "$1" || fail "could not answer: $2"
  for _ in $(seq 50); do
    [[ -z $(xdotool search --onlyvisible --name '^Sudoku$' 2>/dev/null) ]] && return 0
    sleep 0.1
  done
}
# Two two-choice boxes are four perms: no question before the search; the grid copy question comes first.
answer n "Solve It on the puzzle beyond the method asked no grid copy question"
wait_for "the puzzle beyond the method did not end with ALL DONE!" all_done
wait_for "no words on the top line say the puzzle was not solved" top_line_red
cp "$screen" "$shots/play_e2e_not_solved.png"

# A puzzle whose first row holds two 1s is told as it loads.
rm -f "$run"/Sudoku*.txt
printf '110000000\r\n000000000\r\n000000000\r\n000000000\r\n000000000\r\n000000000\r\n000000000\r\n000000000\r\n000000000\r\n' \
  >"$run/SudokuTwoOnes.txt"
open_first_file
told=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sudoku$' | head -n1) || {
  import -window root "$shots/play_e2e_failed.png"
  fail "the puzzle with two 1s in row 1 loaded without a word"
}
sleep 0.3
import -window "$told" "$shots/play_e2e_two_ones.png"
xdotool windowfocus --sync "$told" key Return || fail "could not close the message of the two 1s"

close_and_end "$window"
echo "PASS: screenshots in $shots/play_e2e_*.png"

#!/usr/bin/env bash
# main_window_e2e.sh: starts the built program under Xvfb in a fresh folder, clicks and types as a person
# would, and checks what the screen shows; then answers message boxes with keys sent to their windows.
# Usage: main_window_e2e.sh PROGRAM CLOSE_WINDOW SCREENSHOT_DIR
set -euo pipefail

program=$1
close_window=$2
shots=$3
readonly caption="KVX Sudoku 29MAR06"

source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
e2e_begin xdotool import convert
mkdir "$work/run"

(cd "$work/run" && exec "$program") >"$work/program.log" 2>&1 &
app_pid=$!

# A first run in a fresh folder: the welcome comes before the main window, and start-up has made its files.
welcome=$(timeout 30 xdotool search --sync --onlyvisible --name '^Sudoku$' | head -n1) ||
  fail "no welcome message on the first run"
mkdir -p "$shots"
import -window "$welcome" "$shots/welcome_e2e.png"
xdotool windowfocus --sync "$welcome" key Return || fail "could not answer the welcome message"
for file in SudokuClear.sys SudokuSettings.sys SudokuHistory.sys; do
  [[ -f $work/run/$file ]] || fail "the first run did not write $file"
done

window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1) ||
  fail "no window titled \"$caption\""
echo "window $window on $DISPLAY"

shot "$work/start.png"
blank=0
given=0
for b in $(seq 81); do
  n=$(colours "$work/start.png" "$(h1_area "$b")")
  if [[ $n == 1 && $blank == 0 ]]; then blank=$b; fi
  if [[ $n != 1 && $given == 0 ]]; then given=$b; fi
done
[[ $blank -gt 0 && $given -gt 0 ]] || fail "the first game shows no blank or no given box"
other_blank=0
for b in $(seq 81); do
  if [[ $b != "$blank" && $(colours "$work/start.png" "$(h1_area "$b")") == 1 ]]; then
    other_blank=$b
    break
  fi
done
echo "given box $given, blank box $blank, another blank box $other_blank"

numbers_shown() { [[ $(colours "$screen" "$(h3_area 81)") -gt 1 ]]; }
numbers_replaced() { [[ $(colours "$screen" "$(h3_area "$given")") == 1 ]]; }
box_active() { [[ $(corner "$screen" "$(h1_area "$blank")") == "255,255,0" ]]; }
digit_typed() { [[ $(channel_min "$screen" "$(h1_area "$blank")" B) -lt 35 ]]; }
not_typed() { [[ $(colours "$screen" "$(h1_area "$blank")") == 1 ]]; }
# The inside of the "ALL DONE!" label, away from its caption.
label6_area() { echo "4x4+$(($(px 4800) + 3))+$(($(px 4800) + 3))"; }

click_twips 1920 5400 735 615 # " Show Box Nos"
wait_for "Show Box Nos left the right-hand grid empty" numbers_shown
click_twips 2760 5400 735 615 # "Show Choices"
wait_for "Show Choices did not replace the box numbers" numbers_replaced
r=$(((blank - 1) / 9))
c=$(((blank - 1) % 9))
click_twips $((240 + 480 * c)) $((360 + 480 * r)) 375 375
wait_for "the clicked box $blank did not turn yellow" box_active
xdotool key 5
wait_for "the typed digit did not appear in box $blank" digit_typed
final="$shots/main_window_e2e.png"
cp "$screen" "$final"

# The given box: blue digits on cyan.
[[ $(corner "$final" "$(h1_area "$given")") == "0,255,255" ]] || fail "given box $given is not cyan"
[[ $(channel_min "$final" "$(h1_area "$given")" G) -lt 35 ]] || fail "given box $given shows no digit"
[[ $(channel_min "$final" "$(h1_area "$given")" B) -gt 80 ]] || fail "given box $given's digit is not blue"
# The typed box: a black digit on the box colour.
[[ $(corner "$final" "$(h1_area "$blank")") == "0,255,255" ]] || fail "typed box $blank is not cyan"
[[ $(channel_min "$final" "$(h1_area "$blank")" B) -lt 35 ]] || fail "typed box $blank shows no black digit"
# The choices replaced the box numbers: a filled box shows none, a blank box shows its choices.
[[ $(colours "$final" "$(h3_area "$given")") == 1 ]] || fail "the right-hand box of given box $given is not empty"
[[ $(colours "$final" "$(h3_area "$blank")") == 1 ]] || fail "the right-hand box of typed box $blank is not empty"
if [[ $other_blank -gt 0 ]]; then
  [[ $(colours "$final" "$(h3_area "$other_blank")") -gt 1 ]] || fail "blank box $other_blank shows no choices"
fi

# Key 0 empties the box again, then Solve It: the first game of every run falls to the rules alone, so the
# solve finishes with no question, shows "ALL DONE!" and writes the internal game's answers file.
xdotool key 0
wait_for "key 0 did not empty box $blank" not_typed
click_twips 1080 5400 735 615 # "Solve It"
all_done() { [[ $(corner "$screen" "$(label6_area)") == "0,255,0" ]]; }
wait_for "Solve It did not show ALL DONE!" all_done
solved="$shots/main_window_e2e_solved.png"
cp "$screen" "$solved"
answers=("$work"/run/AnsIntProg*.txt)
[[ -f ${answers[0]} ]] || fail "Solve It wrote no answers file into the program's folder"
echo "answers file $(basename "${answers[0]}")"
# Lines 10 to 18 hold the solved grid: nine rows of nine digits, and the box left blank shows its digit.
grid=$(sed -n '10,18p' "${answers[0]}" | tr -d '\r')
[[ $(grep -cE '^[1-9]{9}$' <<<"$grid") == 9 ]] || fail "the answers file holds no full grid: $grid"
[[ $(channel_min "$solved" "$(h1_area "$blank")" B) -lt 35 ]] || fail "box $blank shows no digit after the solve"

# Message boxes answered with a key sent to the box's own window, as scripts and assistive tools send keys:
# Rules shows its box each time, the box stays until its key comes, and the key closes it.
box_shown() { [[ -n $(xdotool search --onlyvisible --name '^Sudoku$' 2>/dev/null) ]]; }
for round in 1 2 3 4; do
  click_twips 9360 6120 735 615 # "Rules"
  box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Sudoku$' | head -n1) ||
    fail "Rules showed no message box in round $round"
  # Longer than the window system waits before it repeats a key that is held down.
  sleep 1
  box_shown || fail "the Rules box of round $round closed before its key was sent"
  xdotool key --window "$box" Return ||
    fail "could not send Return to the Rules box of round $round (gone before the key was let go?)"
  for _ in $(seq 50); do
    box_shown || break
    sleep 0.1
  done
  box_shown && fail "Return sent to the Rules box of round $round did not close it"
done
echo "four Rules boxes each answered by a key sent to its window"

close_and_end "$window"
echo "PASS: screenshot in $final"

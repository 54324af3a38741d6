#!/usr/bin/env bash
# desktop_entry_e2e.sh: a dock or task bar on X11 finds the desktop entry of a window by the class of its
# WM_CLASS, which must be the entry's StartupWMClass: the built program's windows, the first run's welcome and
# the main window, carry it. Usage: desktop_entry_e2e.sh PROGRAM CLOSE_WINDOW SCREENSHOT_DIR DESKTOP_ENTRY
set -euo pipefail

program=$1
close_window=$2
entry=$4
readonly caption="KVX Sudoku 29MAR06"

source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
e2e_begin xdotool xprop

wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $wanted ]] || fail "the desktop entry $entry has no StartupWMClass"

# class_of WINDOW: the second string of the window's WM_CLASS, its class (the first is its instance).
class_of() { xprop -id "$1" WM_CLASS | sed -nE 's/^WM_CLASS\(STRING\) = "[^"]*", "([^"]*)"$/\1/p'; }

mkdir "$work/run"
(cd "$work/run" && exec "$program") >"$work/program.log" 2>&1 &
app_pid=$!
welcome=$(timeout 30 xdotool search --sync --onlyvisible --name '^Sudoku$' | head -n1) ||
  fail "no welcome message on the first run"
[[ $(class_of "$welcome") == "$wanted" ]] ||
  fail "the welcome's WM_CLASS is $(xprop -id "$welcome" WM_CLASS), not of class \"$wanted\""
xdotool windowfocus --sync "$welcome" key Return || fail "could not answer the welcome message"
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1) ||
  fail "no window titled \"$caption\""
[[ $(class_of "$window") == "$wanted" ]] ||
  fail "the main window's WM_CLASS is $(xprop -id "$window" WM_CLASS), not of class \"$wanted\""

close_and_end "$window"
echo "PASS: the windows' WM_CLASS is of class \"$wanted\", as the desktop entry's StartupWMClass"

#!/usr/bin/env bash
# no_display_test.sh: with no display to show its window on, the program says so in one line, with the way to
# run it on a virtual display, and ends with status 1, whether started itself or through the launcher; on a
# window system that needs no display it starts; -h and --help print the usage with none. Usage:
# no_display_test.sh PROGRAM LAUNCHER DATA_DIR
set -euo pipefail
program=$1
launcher=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $1: $2"
  failures=$((failures + 1))
}

# Each start with the display variables and Qt's choice of window system as a case sets them.
start() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME="$work/home" HOME="$work" "$@"
}

# no_display CASE COMMAND...: the one line and status 1, and none of Qt's own abort.
no_display() {
  local name=$1 status=0
  shift
  start "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
  [[ $status == 1 ]] || fail "$name" "ended with status $status, not 1: $(cat "$work/err")"
  [[ $(wc -l <"$work/err") == 1 ]] || fail "$name" "said $(wc -l <"$work/err") lines, not one: $(cat "$work/err")"
  grep -q 'no display' "$work/err" || fail "$name" "did not say there is no display: $(cat "$work/err")"
  grep -q 'xvfb-run -a' "$work/err" || fail "$name" "did not say how to run it on a virtual display"
  [[ ! -s $work/out ]] || fail "$name" "printed to standard output: $(cat "$work/out")"
}
no_display "the program" "$program"
no_display "the launcher" env KVX_SUDOKU_PROGRAM="$program" KVX_SUDOKU_DATA="$data" sh "$launcher"
no_display "DISPLAY empty but set" env DISPLAY= WAYLAND_DISPLAY= "$program"
no_display "X chosen by name" env QT_QPA_PLATFORM=xcb "$program"
no_display "Wayland, then X" env QT_QPA_PLATFORM='wayland;xcb' "$program"
no_display "X chosen on the command line" "$program" -platform xcb

# Asked for its usage, short or long, it prints it with no display at all, and ends with status 0.
for asked in -h --help; do
  status=0
  start "$program" "$asked" >"$work/out" 2>"$work/err" </dev/null || status=$?
  [[ $status == 0 && ! -s $work/err ]] || fail "$asked" "ended with status $status: $(cat "$work/err")"
  grep -q '^Usage: kvx-sudoku ' "$work/out" || fail "$asked" "printed no usage: $(cat "$work/out")"
  cp "$work/out" "$work/usage$asked"
done
cmp -s "$work/usage-h" "$work/usage--help" || fail "-h" "printed other than --help prints"

# A window system that needs no display starts the program, which then waits for a person (the welcome of a
# first run) until it is stopped.
starts() {
  local name=$1 status=0
  shift
  (cd "$work" && start timeout 3 "$@") >"$work/out" 2>"$work/err" </dev/null || status=$?
  [[ $status == 124 ]] || fail "$name" "did not start and wait (status $status): $(cat "$work/err")"
}
starts "offscreen by QT_QPA_PLATFORM" env QT_QPA_PLATFORM=offscreen "$program"
starts "offscreen on the command line" "$program" -platform offscreen

if [[ $failures -ne 0 ]]; then
  exit 1
fi
echo "PASS"

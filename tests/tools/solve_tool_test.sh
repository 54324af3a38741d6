#!/bin/sh
# solve_tool_test.sh: kvx-sudoku-solve from the command line: its exit codes, usage errors, --json and the
# files it writes. Usage: solve_tool_test.sh TOOL FIXTURES_DIR
set -u
tool=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$fixtures/solver/SudokuStall20.txt" .
fixtures=$(cd "$fixtures" && pwd)
failures=0
expect() {  # expect NAME WANTED_STATUS COMMAND...
  name=$1 wanted=$2
  shift 2
  "$@" >out.txt 2>err.txt
  status=$?
  if [ "$status" -ne "$wanted" ]; then
    echo "FAIL $name: exit $status, wanted $wanted"; cat out.txt err.txt
    failures=$((failures + 1))
  fi
}
expect "full search" 0 "$tool" SudokuStall20.txt
for f in PermsSudoku.txt SudokuStatus.txt PermOptions.txt PermSudokuStall20.txt "SudokuStall20[2].txt" \
         AnswersSudokuStall20.txt; do
  [ -f "$f" ] || { echo "FAIL full search: $f not written"; failures=$((failures + 1)); }
done
expect "json" 0 "$tool" --json --copy=no SudokuStall20.txt
grep -q '"two_choice_boxes": 20, "perms_tried": 321, "possible_solutions": 7' out.txt ||
  { echo "FAIL json: $(cat out.txt)"; failures=$((failures + 1)); }
expect "search declined" 1 "$tool" --search=no SudokuStall20.txt
expect "keyed perm" 1 "$tool" --perm=0 SudokuStall20.txt
expect "missing file" 2 "$tool" NoSuchFile.txt
expect "no file" 2 "$tool"
expect "bad option" 2 "$tool" --search=maybe SudokuStall20.txt
expect "unknown option" 2 "$tool" --fast SudokuStall20.txt
grep -qi "usage:" err.txt || { echo "FAIL unknown option: no usage text"; failures=$((failures + 1)); }

# A puzzle written by a Linux editor (no carriage return at all) loads as its nine lines.
tr -d '\r' <"$fixtures/solver/SudokuRules39.txt" >SudokuLf.txt
expect "lf-only file" 0 "$tool" --json SudokuLf.txt
grep -q '"solved_by_rules": true' out.txt || { echo "FAIL lf-only file: $(cat out.txt err.txt)"; failures=$((failures + 1)); }

# Eight full rows and a row of nine commas: the boxes the file does not reach are blank, as DIR leaves them,
# and the rules fill the last row; no digit of the game dealt at the start is left behind.
solution=$(sed -n '10,18p' "$fixtures/solver/SudokuRules39.txt" | tr -d '\r\n')
{ sed -n '10,17p' "$fixtures/solver/SudokuRules39.txt"; printf ',,,,,,,,,\r\n'; } >SudokuCommas.txt
expect "nine commas" 0 "$tool" --json SudokuCommas.txt
grep -q "\"grid\": \"$solution\"" out.txt || { echo "FAIL nine commas: $(cat out.txt err.txt)"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"

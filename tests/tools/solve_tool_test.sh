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
grep -q "usage:" err.txt || { echo "FAIL unknown option: no usage text"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"

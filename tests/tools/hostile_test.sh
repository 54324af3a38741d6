#!/usr/bin/env bash
# hostile_test.sh: kvx-sudoku-solve against what real use throws at a program: empty, huge, binary and badly
# named files, a folder, a pipe, a folder that cannot be written, a full disk, and kills at points along its
# solves. Each ends with a clear message or a clean result: no crash, no hang, nothing half-written that
# claims to be whole. Usage: hostile_test.sh TOOL FIXTURES_DIR FAILING_INPUT, the last a program that runs a
# command on standard input that fails part way (failing_input.cpp).
set -uo pipefail
tool=$(readlink -f "$1")
fixtures=$(cd "$2" && pwd)
failing_input=$(readlink -f "$3")
work=$(mktemp -d)
mounts=()
cleanup() {
  for mount in "${mounts[@]}"; do umount "$mount" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
mask() { sed -E 's/[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}/DATE TIME/g' "$1"; }

# run NAME WANTED_STATUS MESSAGE COMMAND...: in a fresh folder $dir, with at most 10 s and 512 MB (or
# $memory KiB), the command ends with the status and says MESSAGE (a grep pattern, "" for any) on its error
# stream.
run() {
  local name=$1 wanted=$2 message=$3
  shift 3
  local status=0
  # A sanitizer's shadow memory needs more address space than the limit leaves, so its builds run without.
  local limit=${memory:-524288}
  # A hang is told from slowness by a bound of seconds; a sanitizer's build takes some ten times as long to
  # read a file, which a gigabyte makes seconds, on a busy machine more.
  local seconds=10
  [[ -n ${ASAN_OPTIONS:-} ]] && limit=unlimited && seconds=60
  (cd "$dir" && ulimit -v "$limit" && timeout "$seconds" "$@" >"$dir.out" 2>"$dir.err") || status=$?
  if [[ $status == 124 ]]; then
    fail "$name: still running after $seconds s"
  elif [[ $status != "$wanted" ]]; then
    fail "$name: exit $status, wanted $wanted: $(head -c 300 "$dir.out" "$dir.err")"
  elif [[ -n $message ]] && ! grep -q -- "$message" "$dir.err"; then
    fail "$name: no \"$message\" in: $(head -c 300 "$dir.err")"
  fi
}
fresh() {
  dir=$work/$1
  mkdir -p "$dir"
}
valid_utf8() { iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; }

# The inputs.
puzzle=$fixtures/solver/SudokuRules39.txt
fresh empty && : >"$dir/SudokuEmpty.txt"
run "empty file" 2 "The file is empty" "$tool" SudokuEmpty.txt
run "empty file under --rate" 2 "The file is empty" "$tool" --rate SudokuEmpty.txt
! grep -q "board" "$dir.err" "$dir.out" || fail "empty file under --rate: a board is spoken of: $(cat "$dir.out")"
fresh nul && { head -c 1000 /dev/zero; printf '\r\n'; } >"$dir/SudokuNul.txt"
run "NUL bytes" 2 "greater than 81" "$tool" SudokuNul.txt
fresh big && head -c 50000000 /dev/zero | tr '\0' '1' >"$dir/SudokuBig.txt"
run "50 MB file" 2 "greater than 81" "$tool" SudokuBig.txt
fresh sparse && truncate -s 1G "$dir/SudokuSparse.txt"
run "sparse 1 GB file, no carriage return" 2 "greater than 81" "$tool" SudokuSparse.txt
fresh bytes && sed 's/0/\xe9/g' "$puzzle" >"$dir/SudokuBytes.txt"
run "bytes beyond ASCII in the lines" 0 "" "$tool" --json SudokuBytes.txt
grep -q '"solved_by_rules": true' "$dir.out" || fail "bytes beyond ASCII: $(cat "$dir.out")"
fresh name && cp "$puzzle" "$dir/$(printf 'Sudoku\xe9\xff.txt')"
run "a file name that is not UTF-8" 0 "" "$tool" --json "$(printf 'Sudoku\xe9\xff.txt')"
valid_utf8 "$dir.out" && grep -q '"file": "Sudoku' "$dir.out" || fail "--json is not UTF-8: $(cat "$dir.out")"
fresh folder && mkdir "$dir/SudokuFolder.txt"
run "a folder" 2 "does not load" "$tool" SudokuFolder.txt
fresh fifo && mkfifo "$dir/SudokuPipe.txt"
run "a pipe" 2 "does not load" "$tool" SudokuPipe.txt
# Reading this file fails at its first byte: a read error is said as one, not taken for an empty file.
fresh unreadable
run "a read error" 2 "Device I/O error (error 57)" "$tool" /proc/self/mem
# A collection whose reading fails part way: the puzzle before the failure is rated, the failure is told, and
# the run ends with 2, as for a file that cannot be read.
fresh partway && { head -n 9 "$puzzle" | tr -d '\r\n'; printf '\n'; } >"$dir/one.txt"
run "a collection that fails part way" 2 "^-: it cannot be read" "$failing_input" one.txt "$tool" --rate -
[[ $(grep -c '"solved_by_rules": true' "$dir.out") == 1 ]] || fail "fails part way: $(cat "$dir.out")"
# Inputs that their solve would overwrite: a file every solve writes, the grid copy that SudokuA.txt's solve
# makes, and that copy's own perm list. Nothing is solved or written, and the input is left as it was.
clashes=("SudokuStatus.txt|a file the solve writes" "SudokuA[2].txt|the grid copy of another input"
         "PermSudokuA[2].txt|the grid copy's own perm list")
for k in "${!clashes[@]}"; do
  name=${clashes[$k]%%|*} case=${clashes[$k]#*|}
  fresh "clash$k" && cp "$puzzle" "$dir/SudokuA.txt" && cp "$puzzle" "$dir/$name"
  run "$case" 2 "would be overwritten" "$tool" SudokuA.txt "$name"
  [[ ! -e $dir/PermsSudoku.txt && ! -e $dir/SudokuHistory.sys && ! -e $dir/AnswersSudokuA.txt ]] ||
    fail "$case: something was written before the refusal: $(ls "$dir")"
  cmp -s "$puzzle" "$dir/$name" || fail "$case: $name changed"
done
fresh dashes && cp "$puzzle" "$dir/--json"
run "a file named like an option after --" 0 "" "$tool" -- --json
grep -q 'solved by the rules' "$dir.out" || fail "after --: $(cat "$dir.out")"
for perm in 7.9 -5 abc; do
  fresh "perm$perm" && cp "$fixtures/solver/SudokuStall20.txt" "$dir/"
  run "keyed perm $perm" 1 "" "$tool" "--perm=$perm" SudokuStall20.txt
done

# Started as nohup starts it, with SIGHUP ignored, a run keeps it ignored: a hang-up does not end it. The
# hang-up comes once the run has set its handlers (it catches SIGTERM), while it waits for its input.
fresh nohup && mkfifo "$dir/in"
(cd "$dir" && exec nohup "$tool" --rate - <in >rated.json 2>/dev/null) &
pid=$!
exec 3>"$dir/in"
for try in $(seq 500); do
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  [[ -n $caught ]] && (((0x$caught >> 14) & 1)) && break
  sleep 0.01
done
kill -HUP "$pid"
sleep 0.2
# A run the hang-up ended reads no more: the write fails, and this script goes on.
(trap '' PIPE && { head -n 9 "$puzzle" | tr -d '\r\n' && echo; } >&3) 2>/dev/null
exec 3>&-
status=0
wait "$pid" || status=$?
[[ $status == 0 && $(grep -c '"solved_by_rules": true' "$dir/rated.json") == 1 ]] ||
  fail "nohup: a hang-up ended the run with status $status: $(cat "$dir/rated.json")"

# Names that would drive a terminal reach neither stream raw, in any message; a folder whose name holds a
# carriage return is not put in the history, and the run says so once.
escape=$(printf 'Sudoku\e]0;T\a\e[2J.txt')
fresh escape && : >"$dir/$escape"
run "a name that drives the terminal" 2 "byte 0x1B" "$tool" "$escape"
! grep -q $'[\e\a]' "$dir.err" "$dir.out" || fail "a name that drives the terminal: a raw escape byte was printed"
run "a name that drives the terminal, rated" 2 "" "$tool" --rate "$escape"
! grep -q $'[\e\a]' "$dir.err" "$dir.out" || fail "a name that drives the terminal, rated: a raw escape byte"
fresh carriage && mkdir "$dir/$(printf 'a\rb')" && cp "$puzzle" "$dir/$(printf 'a\rb')/"
run "a folder with a carriage return in its name" 0 "carriage return" "$tool" "$(printf 'a\rb')/SudokuRules39.txt"
[[ $(grep -c 'carriage return' "$dir.err") == 1 ]] || fail "carriage return in a folder: not said once"
! grep -q "^b"$'\r' "$dir/SudokuHistory.sys" 2>/dev/null || fail "carriage return in a folder: in the history"

# Rating stopped by SIGTERM at chosen points, its output in a file: only whole result lines are there, and
# every one finished before the signal. A closed pipe ends it quietly.
for delay in 0.1 0.2 0.4 0.7; do
  fresh "term$delay"
  (cd "$dir" && timeout -s TERM "$delay" "$tool" --rate --jobs=1 "$fixtures/perf/rate/qqwing3000.txt" >rated.json 2>/dev/null)
  if [[ -s $dir/rated.json ]]; then
    [[ $(tail -c 1 "$dir/rated.json" | od -An -c | tr -d ' ') == '\n' ]] || fail "SIGTERM after $delay s: a cut last line"
    ! grep -qv '^{"file": .*}$' "$dir/rated.json" || fail "SIGTERM after $delay s: a line that is not whole"
  fi
done
fresh pipe
(cd "$dir" && "$tool" --rate "$fixtures/perf/rate/qqwing3000.txt" 2>"$dir.err" | head -n 1 >/dev/null)
[[ ! -s $dir.err ]] || fail "a closed pipe: $(head -c 300 "$dir.err")"

# Memory bounds: files that take no room on the disk, their lines long runs of NULs, and a loadable puzzle
# or a perm list with one huge line, each refused or solved within 150 MB of address space.
fresh sparse-rate && truncate -s 1G "$dir/x.txt"
memory=153600 run "sparse 1 GB file under --rate" 2 "longer than any puzzle line" "$tool" --rate x.txt
fresh sparse-history && cp "$puzzle" "$dir/" && truncate -s 500M "$dir/SudokuHistory.sys"
memory=153600 run "sparse 500 MB history" 3 "error 75" "$tool" SudokuRules39.txt
[[ $(du -k "$dir" | cut -f1) -lt 1024 ]] || fail "sparse history: written out as a real file"
fresh comment && { cat "$fixtures/solver/SudokuStall20.txt" && printf '\r\n'; } >"$dir/SudokuStall20.txt"
truncate -s +300M "$dir/SudokuStall20.txt"
memory=153600 run "a puzzle followed by a 300 MB comment line" 0 "" "$tool" SudokuStall20.txt
[[ $(stat -c %s "$dir/SudokuStall20[2].txt") -lt 200 ]] || fail "comment line: carried into the grid copy"
fresh permlist && cp "$fixtures/solver/SudokuStall20.txt" "$dir/" && truncate -s 300M "$dir/PermSudokuStall20.txt"
memory=153600 run "a perm list of one 300 MB line" 3 "error 75" "$tool" --perm=1 SudokuStall20.txt

# The environment: a folder that cannot be written and a full disk need mounts, which need root.
fresh readonly && cp "$puzzle" "$dir/SudokuRules39.txt"
if mount --bind "$dir" "$dir" 2>/dev/null && mounts+=("$dir") && mount -o remount,ro,bind "$dir" 2>/dev/null; then
  run "a working folder that cannot be written" 3 "" "$tool" --json SudokuRules39.txt
  grep -q '"error": {"number": 70' "$dir.out" || fail "read-only folder: $(cat "$dir.out")"
  grep -q 'read-only' "$dir.err" || fail "read-only folder: not told as a read-only disk: $(cat "$dir.err")"
else
  echo "SKIP a working folder that cannot be written: a read-only mount needs root"
fi
fresh full && cp "$fixtures/solver/SudokuStall20.txt" "$dir/"
if mount -t tmpfs -o size=64k tmpfs "$dir" 2>/dev/null; then
  mounts+=("$dir")
  cp "$fixtures/solver/SudokuStall20.txt" "$dir/"
  head -c 52000 /dev/zero >"$dir/filler" 2>/dev/null
  run "a full disk" 3 "Disk full (error 61).*free some space" "$tool" --json SudokuStall20.txt
  grep -q '"error": {"number": 61' "$dir.out" || fail "full disk: $(cat "$dir.out")"
  for file in "$dir"/*; do
    case $file in *.partial) fail "full disk: $(basename "$file") left behind" ;; esac
  done
  [[ ! -e $dir/PermsSudoku.txt ]] || fail "full disk: a records file claims a search that did not end"
else
  echo "SKIP a full disk: a small tmpfs needs root"
fi

# Kills (SIGKILL, which no program can answer) at points along the solves: every result file there is whole,
# as a solve that ran to its end writes it; a temporary may be left, nothing else.
reference=$work/reference
mkdir -p "$reference"
for puzzle in "$fixtures"/searches/Sudoku*.txt; do
  name=$(basename "$puzzle" .txt)
  mkdir "$reference/$name" && cp "$puzzle" "$reference/$name/"
  (cd "$reference/$name" && "$tool" "$name.txt" >/dev/null 2>&1)
done
fresh killed && cp "$fixtures"/searches/Sudoku*.txt "$dir/"
same_as_reference() {  # FILE PUZZLE_NAME
  local want=$reference/$2/$(basename "$1")
  [[ -f $want ]] && [[ $(mask "$1") == "$(mask "$want")" ]]
}
# The kill points: delays from the start that fall early, midway and late in the solves.
round=0
for delay in 0.005 0.01 0.02 0.04 0.06 0.08 0.1 0.13 0.16 0.2 0.25 0.3; do
  round=$((round + 1))
  (cd "$dir" && timeout --foreground -s KILL "$delay" "$tool" SudokuSearch[0-9][0-9].txt >/dev/null 2>&1)
  for file in "$dir"/*; do
    base=$(basename "$file")
    case $base in
      SudokuSearch[0-9][0-9].txt | *.partial | SudokuHistory.sys | SudokuHistory.sys.lock) ;;
      SudokuStatus.txt)
        found=0
        for want in "$reference"/*/SudokuStatus.txt; do cmp -s "$file" "$want" && found=1 && break; done
        [[ $found == 1 ]] || fail "kill $round after $delay s: SudokuStatus.txt is cut"
        ;;
      PermsSudoku.txt | PermOptions.txt)
        owner=$(head -n1 "$file" | grep -o 'SudokuSearch[0-9][0-9]')
        same_as_reference "$file" "$owner" || fail "kill $round after $delay s: $base is not whole"
        ;;
      *)
        owner=$(grep -o 'SudokuSearch[0-9][0-9]' <<<"$base" | head -n1)
        same_as_reference "$file" "$owner" || fail "kill $round after $delay s: $base is not whole"
        ;;
    esac
  done
done

# Imports killed at points along them: every puzzle file under its final name is whole, as an import that
# ran to its end writes it, and a second import then fills in the rest.
collection=$fixtures/perf/rate/simple300.txt
mkdir -p "$reference/import"
"$tool" --import="$reference/import" "$collection" >/dev/null 2>&1
round=0
for delay in 0.01 0.02 0.04 0.08 0.12 0.2; do
  round=$((round + 1))
  fresh "import$round" && mkdir -p "$dir/out"
  (timeout --foreground -s KILL "$delay" "$tool" --import="$dir/out" "$collection" >/dev/null 2>&1)
  for file in "$dir"/out/Sudoku*.txt; do
    [[ -e $file ]] || continue
    cmp -s "$file" "$reference/import/$(basename "$file")" ||
      fail "import killed after $delay s: $(basename "$file") is not whole"
  done
  "$tool" --import="$dir/out" "$collection" >/dev/null 2>&1
  diff -rq -x '*.partial' "$reference/import" "$dir/out" >/dev/null ||
    fail "import killed after $delay s: the next import did not make every file whole"
done

[[ $failures == 0 ]] && echo "all passed"
exit "$failures"

#!/usr/bin/env bash
# shared_folder_test.sh: kvx-sudoku-solve in a folder that other runs share and whose runs are cut short:
# two runs at once leave every file as one lone run writes it; the folder history a person's window left is
# kept; a link planted at a temporary's old name is never written through; SIGINT, SIGTERM and SIGHUP leave
# no temporary and only whole files; memory stays flat over millions of bad lines and puzzles and a history
# line of 300 MB; imports go on past a name too long and give the highest status of their files; a byte
# order mark starts a collection or grid as if it were not there. Usage: shared_folder_test.sh TOOL FIXTURES
set -uo pipefail
tool=$(readlink -f "$1")
fixtures=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
# Every file of a folder with its dates and times masked, in place.
mask_all() { find "$1" -maxdepth 1 -type f -exec sed -i -E 's/[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}/DATE TIME/g' {} +; }
temporaries() { find "$1" -maxdepth 1 -name '*.partial' | wc -l; }
# The files every solve in a folder writes, whichever puzzle it solves.
shared_names=(SudokuStatus.txt PermsSudoku.txt PermOptions.txt SudokuHistory.sys)
excluding_shared() { for name in "${shared_names[@]}"; do printf -- '-x\n%s\n' "$name"; done; }
mapfile -t exclude < <(excluding_shared)

# Two sets of searching puzzles, and what each leaves when it runs alone.
mapfile -t searches < <(find "$fixtures/searches" -name 'Sudoku*.txt' | sort)
first=("${searches[@]:0:20}")
second=("${searches[@]:20:20}")
names() { for f in "$@"; do basename "$f"; done; }
lone() {  # lone FOLDER PUZZLES...
  local folder=$1
  shift
  mkdir -p "$folder" && cp "$@" "$folder/"
  (cd "$folder" && "$tool" $(names "$@") >/dev/null 2>&1)
  echo $?
}
status_first=$(lone "$work/lone-first" "${first[@]}")
status_second=$(lone "$work/lone-second" "${second[@]}")
mask_all "$work/lone-first"
mask_all "$work/lone-second"
# What the shared folder must hold besides the files both write: each puzzle's files as its lone run's.
expected=$work/expected
mkdir "$expected" && cp "$work"/lone-first/* "$expected/" && cp "$work"/lone-second/* "$expected/"
for name in "${shared_names[@]}"; do rm -f "$expected/$name"; done

# Two runs at once in one folder, round after round: every file named after a puzzle is its lone run's,
# each file both write is whole and one of the lone runs', nothing is left behind, and no error is reported.
shared=$work/shared
for round in $(seq 30); do
  rm -rf "$shared" && mkdir "$shared" && cp "${first[@]}" "${second[@]}" "$shared/"
  (cd "$shared" && "$tool" $(names "${first[@]}") >/dev/null 2>"$work/err-first") &
  a=$!
  (cd "$shared" && "$tool" $(names "${second[@]}") >/dev/null 2>"$work/err-second") &
  b=$!
  wait "$a"
  sa=$?
  wait "$b"
  sb=$?
  [[ $sa == "$status_first" && $sb == "$status_second" ]] ||
    fail "round $round: exit $sa and $sb, alone $status_first and $status_second: $(cat "$work"/err-*)"
  [[ $(cat "$shared/SudokuHistory.sys") == "$shared"$'\r' ]] || fail "round $round: history $(head -c 200 "$shared/SudokuHistory.sys")"
  mask_all "$shared"
  differences=$(diff -rq "${exclude[@]}" "$expected" "$shared") || fail "round $round: $differences"
  for name in SudokuStatus.txt PermsSudoku.txt PermOptions.txt; do
    cmp -s "$shared/$name" "$work/lone-first/$name" || cmp -s "$shared/$name" "$work/lone-second/$name" ||
      fail "round $round: $name is neither lone run's"
  done
  [[ $failures == 0 ]] || break
done

# The history the window left is kept, sorted, with the puzzle's folder added; no history is no error.
history=$work/history
mkdir -p "$history/puzzles" && cp "$fixtures/solver/SudokuRules39.txt" "$history/puzzles/"
printf '/srv/zeta\r\n/home/alpha\r\n' >"$history/SudokuHistory.sys"
(cd "$history" && "$tool" puzzles/SudokuRules39.txt >/dev/null 2>&1) || fail "history: exit $?"
printf '%s\r\n' /home/alpha /srv/zeta "$history/puzzles" | LC_ALL=C sort >"$work/history-wanted"
cmp -s "$history/SudokuHistory.sys" "$work/history-wanted" ||
  fail "history: $(od -c "$history/SudokuHistory.sys" | head)"
rm "$history/SudokuHistory.sys"
(cd "$history" && "$tool" puzzles/SudokuRules39.txt >/dev/null 2>&1) || fail "no history: exit $?"

# Eight runs at once in one folder, each solving a puzzle of a folder of its own, round after round: the
# history keeps all eight folders.
eight=$work/eight
for round in 1 2 3 4; do
  rm -rf "$eight" && mkdir -p "$eight/run"
  pids=()
  for n in 1 2 3 4 5 6 7 8; do
    mkdir "$eight/p$n" && cp "$fixtures/solver/SudokuRules39.txt" "$eight/p$n/"
    (cd "$eight/run" && "$tool" "$eight/p$n/SudokuRules39.txt" >/dev/null 2>&1) &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || fail "eight at once, round $round: a run failed"; done
  for n in 1 2 3 4 5 6 7 8; do
    grep -qx "$eight/p$n"$'\r' "$eight/run/SudokuHistory.sys" || fail "eight at once, round $round: p$n lost"
  done
done

# Links planted at the names temporaries once had: their target is never written.
planted=$work/planted
mkdir -p "$planted/folder" && cp "$fixtures/solver/SudokuStall20.txt" "$planted/folder/"
printf 'precious\r\n' >"$planted/precious.txt"
for name in SudokuStatus.txt PermsSudoku.txt PermOptions.txt AnswersSudokuStall20.txt; do
  ln -s ../precious.txt "$planted/folder/$name.partial"
done
(cd "$planted/folder" && "$tool" SudokuStall20.txt >/dev/null 2>&1) || fail "planted links: exit $?"
[[ $(cat "$planted/precious.txt") == $'precious\r' ]] || fail "planted links: precious.txt was written"
[[ -L $planted/folder/SudokuStatus.txt.partial && ! -L $planted/folder/SudokuStatus.txt ]] ||
  fail "planted links: the link was moved"

# A signal in the middle of a run: the run is stopped while it has a temporary open (the kill point), the
# signal sent, and the run let go on. It ends with 128 + the signal, having removed every temporary, and each
# result file there is whole: the one a lone run of its puzzle writes.
signals=$work/signals
mkdir -p "$signals/puzzles" "$signals/reference"
for copy in a b c d e; do
  for puzzle in "${searches[@]}"; do cp "$puzzle" "$signals/puzzles/Sudoku$copy$(basename "$puzzle" | tr -dc '0-9').txt"; done
done
mapfile -t many < <(cd "$signals/puzzles" && ls)
cp "$signals"/puzzles/* "$signals/reference/"
(cd "$signals/reference" && "$tool" "${many[@]}" >/dev/null 2>&1)
mask_all "$signals/reference"
for signal in INT TERM HUP; do
  number=$(kill -l "$signal")
  caught=no
  run=$signals/$signal
  for attempt in 1 2 3; do
    rm -rf "$run" && mkdir -p "$run" && cp "$signals"/puzzles/* "$run/"
    (cd "$run" && exec "$tool" "${many[@]}" >/dev/null 2>&1) &
    pid=$!
    # Stopped every few milliseconds until it is caught with a temporary there.
    for try in $(seq 1000); do
      sleep 0.002
      kill -STOP "$pid" 2>/dev/null || break
      if [[ $(temporaries "$run") -gt 0 ]]; then
        caught=yes
        kill "-$signal" "$pid"
        kill -CONT "$pid"
        break
      fi
      kill -CONT "$pid"
    done
    wait "$pid"
    status=$?
    [[ $caught == yes ]] && break
  done
  if [[ $caught != yes ]]; then
    echo "SKIP SIG$signal: the run never had a temporary when stopped"
    continue
  fi
  [[ $status == $((128 + number)) ]] || fail "SIG$signal at try $try: exit $status, wanted $((128 + number))"
  [[ $(temporaries "$run") == 0 ]] || fail "SIG$signal at try $try: left $(ls "$run" | grep partial)"
  for name in SudokuStatus.txt PermsSudoku.txt PermOptions.txt; do
    # Whole: ended by the line end every one of them ends with.
    [[ ! -f $run/$name || $(tail -c 2 "$run/$name" | od -An -c | tr -d ' ') == '\r\n' ]] ||
      fail "SIG$signal: $name is cut"
  done
  mask_all "$run"
  differences=$(diff -rq "${exclude[@]}" "$signals/reference" "$run" | grep -v "^Only in $signals/reference")
  [[ -z $differences ]] || fail "SIG$signal at try $try: $differences"
done

# Memory does not grow with the lines of a collection, its puzzles, or the length of a history line.
memory=$work/memory
mkdir -p "$memory/imported"
head -n1 "$fixtures/perf/rate/qqwing3000.txt" >"$memory/puzzle.txt"
awk 'BEGIN { for (i = 0; i < 2000000; i++) print "junk line " i " of no puzzle" }' >"$memory/junk.txt"
cat "$memory/puzzle.txt" >>"$memory/junk.txt"
# 500,000 puzzles a rate solves in no time: full grids.
awk 'BEGIN { for (i = 0; i < 500000; i++) print "534678912672195348198342567859761423426853791713924856961537284287419635345286179" }' \
  >"$memory/full.txt"
cp "$fixtures/solver/SudokuRules39.txt" "$memory/"
{ head -c 300000000 /dev/zero | tr '\0' 'a'; printf '\r\n'; } >"$memory/SudokuHistory.sys"
limited() {  # limited NAME WANTED_STATUS COMMAND...: within 150 MB of address space and 120 s
  local name=$1 wanted=$2 status=0
  shift 2
  (cd "$memory" && ulimit -v 153600 && timeout 120 "$@" >"$memory/out" 2>"$memory/err") || status=$?
  [[ $status == "$wanted" ]] || fail "$name under 150 MB: exit $status, wanted $wanted: $(tail -c 300 "$memory/err")"
}
if [[ -z ${ASAN_OPTIONS:-} ]]; then
  limited "2 million junk lines rated" 1 "$tool" --rate --jobs=1 junk.txt
  [[ $(grep -c 'not a puzzle' "$memory/err") == 2000000 ]] || fail "junk lines: not each reported"
  limited "2 million junk lines imported" 1 "$tool" --import=imported junk.txt
  limited "500,000 puzzles rated" 0 "$tool" --rate --jobs=1 full.txt
  [[ $(wc -l <"$memory/out") == 500000 ]] || fail "500,000 puzzles: $(wc -l <"$memory/out") results"
  limited "a history line of 300 MB" 3 "$tool" SudokuRules39.txt
  grep -q 'error 75' "$memory/err" || fail "history line: $(head -c 300 "$memory/err")"
  aside=$(ls "$memory"/SudokuHistory.sys.unreadable-* 2>/dev/null | head -n1)
  [[ -n $aside && $(stat -c %s "$aside") == 300000002 ]] || fail "history line: not kept aside whole"
  grep -q "kept whole as $aside" "$memory/err" || fail "history line: not told where it went: $(tail -c 300 "$memory/err")"
else
  echo "SKIP memory limits: a sanitizer's shadow memory needs more address space than the limit leaves"
fi

# Imports: a name longer than the file system allows is said as such, and the next file is imported; the
# status is the highest of the files'; a clean re-import of a one-puzzle collection leaves 1.
imports=$work/imports
mkdir -p "$imports/into"
long=$(printf 'x%.0s' $(seq 250))
cp "$memory/puzzle.txt" "$imports/$long.txt"
cp "$memory/puzzle.txt" "$imports/one.txt"
status=0
(cd "$imports" && "$tool" --import=into "$long.txt" one.txt >"$imports/out" 2>"$imports/err") || status=$?
[[ $status == 2 ]] || fail "name too long: exit $status: $(cat "$imports/err")"
grep -q 'its name is longer than the file system allows' "$imports/err" || fail "name too long: $(cat "$imports/err")"
[[ -f $imports/into/Sudokuone-1.txt ]] || fail "name too long: the next file was not imported"
status=0
(cd "$imports" && "$tool" --import=into one.txt >/dev/null 2>&1) || status=$?
[[ $status == 1 ]] || fail "re-import of one puzzle: exit $status, wanted 1"
printf 'not a puzzle\n' >>"$imports/two.txt" && cat "$memory/puzzle.txt" >>"$imports/two.txt"
status=0
(cd "$imports" && "$tool" --import=into two.txt nosuch.txt >/dev/null 2>&1) || status=$?
[[ $status == 2 ]] || fail "import of several files: exit $status, wanted 2"

# A byte order mark before the first line of a collection and of a grid, and a collection with CR LF ends
# whose lines are each counted once.
marks=$work/marks
mkdir -p "$marks"
{ printf '\xef\xbb\xbf'; tr -d '\n' <"$memory/puzzle.txt"; printf '\r\nnot a puzzle\r\n'; } >"$marks/marked.txt"
{ printf '\xef\xbb\xbf'; tr -d '\n' <"$memory/puzzle.txt" | fold -w 9 | tr '0' '.' | sed 's/$/\r/'; } \
  >"$marks/marked.sdk"
(cd "$marks" && "$tool" --rate marked.txt marked.sdk >"$marks/out" 2>"$marks/err")
[[ $(grep -c '"loaded": false' "$marks/out") == 0 && $(wc -l <"$marks/out") == 2 ]] ||
  fail "byte order mark: $(cat "$marks/out" "$marks/err")"
[[ $(cat "$marks/err") == "marked.txt:2: not a puzzle: "* ]] || fail "CR LF numbering: $(cat "$marks/err")"

[[ $failures == 0 ]] && echo "all passed"
exit "$failures"

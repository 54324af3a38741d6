#!/bin/sh
# solve_tool_test.sh: kvx-sudoku-solve from the command line: its exit codes, usage errors, help and version,
# --json and the files it writes, also for a puzzle and a working folder named beyond ASCII.
# Usage: solve_tool_test.sh TOOL FIXTURES_DIR VERSION [RUNNER], RUNNER running a tool built for another host
# (wine).
set -u
tool=$1
fixtures=$2
version=$3
runner=${4:-}
# A tool for Windows names the grid copy in lower case, where names ignore case: there its files are looked
# for without regard to the case of ASCII letters.
ignores_case=no
case $tool in *.exe) ignores_case=yes ;; esac
solve() {
  if [ -n "$runner" ]; then "$runner" "$tool" "$@"; else "$tool" "$@"; fi
}
# has FILE: the current folder holds the file, by its name exactly, or case-blind where names ignore case.
has() {
  if [ "$ignores_case" = yes ]; then ls -A | LC_ALL=C grep -qixF -- "$1"; else [ -f "$1" ]; fi
}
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
expect "full search" 0 solve SudokuStall20.txt
for f in PermsSudoku.txt SudokuStatus.txt PermOptions.txt PermSudokuStall20.txt "SudokuStall20[2].txt" \
         AnswersSudokuStall20.txt; do
  has "$f" || { echo "FAIL full search: $f not written"; failures=$((failures + 1)); }
done
expect "json" 0 solve --json --copy=no SudokuStall20.txt
grep -q '"two_choice_boxes": 20, "perms_tried": 321, "possible_solutions": 7' out.txt ||
  { echo "FAIL json: $(cat out.txt)"; failures=$((failures + 1)); }
# A puzzle past the method: its one solution is named in the text, and the grid is not filled.
cp "$fixtures/solver/SudokuBeyond.txt" .
expect "beyond the method" 1 solve SudokuBeyond.txt
tr -d '\r' <out.txt |
  grep -qxF "  Not solved: this puzzle has one solution, which the four rules and the two-choice search cannot reach" ||
  { echo "FAIL beyond the method: $(cat out.txt)"; failures=$((failures + 1)); }
# Givens that repeat a digit are told, and the rules do not run.
printf '110000000\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n' >SudokuTwoOnes.txt
expect "repeated givens" 1 solve SudokuTwoOnes.txt
grep -q "Digit 1 is given twice in row 1" out.txt err.txt ||
  { echo "FAIL repeated givens: $(cat out.txt err.txt)"; failures=$((failures + 1)); }
expect "search declined" 1 solve --search=no SudokuStall20.txt
expect "keyed perm" 1 solve --perm=0 SudokuStall20.txt
# A file that does not load says why, in text as in --json, with the same words.
expect "missing file" 2 solve NoSuchFile.txt
[ "$(tr -d '\r' <err.txt)" = "kvx-sudoku-solve: NoSuchFile.txt does not load: there is no such file" ] ||
  { echo "FAIL missing file: $(cat err.txt)"; failures=$((failures + 1)); }
expect "missing file, json" 2 solve --json NoSuchFile.txt
grep -q '"loaded": false, "message": "there is no such file"' out.txt ||
  { echo "FAIL missing file, json: $(cat out.txt)"; failures=$((failures + 1)); }

# A usage error is the error and where help is, in at most three lines on standard error, and nothing else.
for usage in "no file|" "bad option|--search=maybe SudokuStall20.txt" "unknown option|--fast SudokuStall20.txt" \
             "jobs without rate|--jobs=2 SudokuStall20.txt" "rate and import|--rate --import=. SudokuStall20.txt"; do
  name=${usage%%|*}
  # shellcheck disable=SC2086 # the arguments are split on purpose
  expect "$name" 2 solve ${usage#*|}
  tr -d '\r' <err.txt >brief.txt
  if [ -s out.txt ] || [ "$(wc -l <brief.txt)" -gt 3 ] || ! grep -q '^kvx-sudoku-solve: ' brief.txt ||
     [ "$(tail -n 1 brief.txt)" != "Run with --help for more information." ]; then
    echo "FAIL $name: not a brief usage error:"; cat out.txt err.txt; failures=$((failures + 1))
  fi
done

# --help on standard output, every line within 100 columns, the options in their groups; --version one line.
expect "help" 0 solve --help
tr -d '\r' <out.txt >help.txt
[ "$(awk 'length($0) > 100' help.txt)" = "" ] && [ ! -s err.txt ] &&
  [ "$(grep -E '^(Solving|Rating|Importing|Generating|Output):$' help.txt | tr '\n' ' ')" = "Solving: Rating: Importing: Generating: Output: " ] ||
  { echo "FAIL help:"; awk '{ print length($0) ": " $0 }' help.txt; failures=$((failures + 1)); }
for option in --search --copy --summary --perm --explain --rate --jobs --import --json --help --version; do
  grep -q -- "^  [-a-z,]*$option\b" help.txt || { echo "FAIL help: $option is not listed"; failures=$((failures + 1)); }
done
expect "version" 0 solve --version
[ "$(tr -d '\r' <out.txt)" = "kvx-sudoku-solve $version" ] && [ ! -s err.txt ] ||
  { echo "FAIL version: $(cat out.txt err.txt), wanted kvx-sudoku-solve $version"; failures=$((failures + 1)); }

# A puzzle written by a Linux editor (no carriage return at all) loads as its nine lines.
tr -d '\r' <"$fixtures/solver/SudokuRules39.txt" >SudokuLf.txt
expect "lf-only file" 0 solve --json SudokuLf.txt
grep -q '"solved_by_rules": true' out.txt || { echo "FAIL lf-only file: $(cat out.txt err.txt)"; failures=$((failures + 1)); }

# Eight full rows and a row of nine commas: the boxes the file does not reach are blank, as DIR leaves them,
# and the rules fill the last row; no digit of the game dealt at the start is left behind.
solution=$(sed -n '10,18p' "$fixtures/solver/SudokuRules39.txt" | tr -d '\r\n')
{ sed -n '10,17p' "$fixtures/solver/SudokuRules39.txt"; printf ',,,,,,,,,\r\n'; } >SudokuCommas.txt
expect "nine commas" 0 solve --json SudokuCommas.txt
grep -q "\"grid\": \"$solution\"" out.txt || { echo "FAIL nine commas: $(cat out.txt err.txt)"; failures=$((failures + 1)); }

# A puzzle named beyond ASCII in a working folder named beyond ASCII: it loads, and every file is written in
# that folder under the puzzle's own name.
mkdir "Été" && cp "$fixtures/solver/SudokuStall20.txt" "Été/SudokuÉté-n20.txt"
cd "Été" || exit 1
expect "names beyond ASCII" 0 solve --json "SudokuÉté-n20.txt"
grep -q '"file": "SudokuÉté-n20.txt", .*"two_choice_boxes": 20, "perms_tried": 321, "possible_solutions": 7' \
  out.txt || { echo "FAIL names beyond ASCII: $(cat out.txt err.txt)"; failures=$((failures + 1)); }
for f in PermsSudoku.txt PermSudokuÉté-n20.txt "SudokuÉté-n20[2].txt" AnswersSudokuÉté-n20.txt; do
  has "$f" || { echo "FAIL names beyond ASCII: $f not written in Été: $(ls)"; failures=$((failures + 1)); }
done
grep -q "^Records for SudokuÉté-n20.txt " PermsSudoku.txt ||
  { echo "FAIL names beyond ASCII: $(head -n1 PermsSudoku.txt)"; failures=$((failures + 1)); }
cd ..

# Rating and importing from the command line: a collection with a line that is no puzzle, rated with nothing
# written; the options that do not go together; an import into a folder that is not there.
mkdir rate && cd rate || exit 1
row=$(head -n 9 "$fixtures/solver/SudokuRules39.txt" | tr -d '\r\n')
printf '# two puzzles\n%s\n12345\n%s a comment\n' "$row" "$row" >top.txt
expect "rate a collection" 1 solve --rate --jobs=2 top.txt
[ "$(grep -c '"file": "top.txt", "line": [24], "puzzle": "[.0-9]*", "solutions": 1, "solved_by_rules": true' out.txt)" -eq 2 ] &&
  grep -q '^top.txt:3: not a puzzle' err.txt && [ "$(ls | grep -v -e '^out.txt$' -e '^err.txt$')" = "top.txt" ] ||
  { echo "FAIL rate a collection: $(ls; cat out.txt err.txt)"; failures=$((failures + 1)); }
# New puzzles: lines of 81 that --rate takes as they are, each with one solution; a fresh seed told on
# standard error draws them again; the options of generating go with --generate alone.
mkdir generated
cd generated
expect "generate" 0 solve --generate=5 --kind=search --jobs=2
# A tool for Windows ends its lines with CR LF.
seed=$(tr -d '\r' <err.txt | sed -n 's/.*--seed=\([0-9]*\).*/\1/p')
tr -d '\r' <out.txt >first.txt
[ "$(grep -cE '^[.1-9]{81}$' first.txt)" -eq 5 ] && [ -n "$seed" ] ||
  { echo "FAIL generate: $(cat out.txt err.txt)"; failures=$((failures + 1)); }
expect "generate again" 0 solve --generate=5 --kind=search --seed="$seed" --jobs=1
tr -d '\r' <out.txt | cmp -s - first.txt && [ ! -s err.txt ] ||
  { echo "FAIL generate again: $(cat out.txt err.txt)"; failures=$((failures + 1)); }
expect "rate generated" 0 solve --rate first.txt
[ "$(grep -c '"solutions": 1, "solved_by_rules": false, .*"grid": "[1-9]*"' out.txt)" -eq 5 ] ||
  { echo "FAIL rate generated: $(cat out.txt err.txt)"; failures=$((failures + 1)); }
if command -v qqwing >/dev/null; then
  [ "$(qqwing --solve --count-solutions <first.txt | grep -c 'The solution to the puzzle is unique')" -eq 5 ] ||
    { echo "FAIL generate: qqwing finds a generated puzzle not unique"; failures=$((failures + 1)); }
fi
expect "kind without generate" 2 solve --kind=rules first.txt
expect "generate with a file" 2 solve --generate=2 first.txt
expect "generate with rate" 2 solve --generate=2 --rate
expect "no such kind" 2 solve --generate=2 --kind=hard
[ "$(ls | grep -v -e '^out.txt$' -e '^err.txt$')" = "first.txt" ] ||
  { echo "FAIL generate wrote files: $(ls)"; failures=$((failures + 1)); }
cd ..
rm -r generated

# Solved plainly, a collection is pointed to --rate and --import in one line, and nothing is written.
expect "solve a collection" 2 solve top.txt
[ "$(wc -l <err.txt)" -eq 1 ] && grep -q -e '--rate.*--import' err.txt &&
  [ "$(ls | grep -v -e '^out.txt$' -e '^err.txt$')" = "top.txt" ] ||
  { echo "FAIL solve a collection: $(ls; cat out.txt err.txt)"; failures=$((failures + 1)); }
expect "rate and perm" 2 solve --rate --perm=0 top.txt
expect "jobs without rate" 2 solve --jobs=2 top.txt
expect "import and json" 2 solve --import=. --json top.txt
expect "import into no folder" 2 solve --import=nowhere top.txt
mkdir into
expect "import" 1 solve --import=into top.txt
[ "$(ls into)" = "$(printf 'Sudokutop-1.txt\nSudokutop-2.txt')" ] ||
  { echo "FAIL import: $(ls into; cat err.txt)"; failures=$((failures + 1)); }
expect "explain" 0 solve --explain "into/Sudokutop-1.txt"
[ "$(grep -c ' to box ' out.txt)" -eq "$(head -n 9 into/Sudokutop-1.txt | tr -cd 0 | wc -c)" ] ||
  { echo "FAIL explain: $(cat out.txt err.txt)"; failures=$((failures + 1)); }
# A count before the puzzles and a DOS end-of-text mark after them are no lines skipped; grids with headings
# between them are each a puzzle; a file that holds no puzzle is refused both ways, naming the line.
printf '2\r\n%s\r\n%s\r\n\032' "$row" "$row" >counted.txt
expect "rate a count and an end mark" 0 solve --rate counted.txt
[ "$(grep -c '"solved_by_rules": true' out.txt)" -eq 2 ] && [ ! -s err.txt ] ||
  { echo "FAIL rate a count and an end mark: $(cat out.txt err.txt)"; failures=$((failures + 1)); }
mkdir counted
expect "import a count and an end mark" 0 solve --import=counted counted.txt
{ echo "Grid 01"; echo "$row" | fold -w 9; echo "Grid 02"; echo "$row" | fold -w 9; } >grids.txt
expect "rate headed grids" 0 solve --rate grids.txt
[ "$(grep -c '"line": [0-9]*, "puzzle": "[.0-9]*", "solutions": 1, "solved_by_rules": true' out.txt)" -eq 2 ] ||
  { echo "FAIL rate headed grids: $(cat out.txt err.txt)"; failures=$((failures + 1)); }
printf 'no puzzle\nat all\n' >notes.txt
expect "rate no puzzle" 2 solve --rate notes.txt
grep -q '^kvx-sudoku-solve: notes.txt:1 does not load: it holds no puzzle' err.txt ||
  { echo "FAIL rate no puzzle: $(cat err.txt)"; failures=$((failures + 1)); }
expect "import no puzzle" 2 solve --import=counted notes.txt
# A file refused as a whole, with no line to blame, is named alone, never as FILE:0, and its result has no line.
printf '# only\n\n# comments\n' >comments.txt
expect "no puzzle and no line, rated" 2 solve --rate comments.txt
[ "$(tr -d '\r' <err.txt)" = "kvx-sudoku-solve: comments.txt does not load: it holds no puzzle, only comments and empty lines" ] &&
  ! grep -q '"line"' out.txt ||
  { echo "FAIL no puzzle and no line, rated: $(cat out.txt err.txt)"; failures=$((failures + 1)); }
expect "no puzzle and no line, imported" 2 solve --import=counted comments.txt
[ "$(tr -d '\r' <err.txt)" = "comments.txt: it holds no puzzle, only comments and empty lines" ] ||
  { echo "FAIL no puzzle and no line, imported: $(cat err.txt)"; failures=$((failures + 1)); }
cd ..
[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"

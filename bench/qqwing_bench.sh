#!/usr/bin/env bash
# qqwing_bench.sh: kvx-sudoku-solve --rate against qqwing --solve (Debian's qqwing) on the same collections,
# in one run: the puzzles a second of --rate --jobs=1 as a multiple of qqwing's, on 2000 qqwing puzzles of
# every difficulty and on 300 simple ones that the four rules solve alone; the tool's own "seconds" for the
# worst search of the 2000 (the puzzle with the most perms reaching the rules), solved as a puzzle file;
# --rate on 2 jobs against 1, pinned to two cores, with the CPU time the second job adds; and new
# collections, --generate=1000 --jobs=1 against qqwing --generate 1000 --one-line. Each figure is the median
# of its rounds, the runs of each round taken in turn, so a machine that slows for a while slows them alike.
# With a second tool (the same program built from another commit) every figure is given for it too, beside
# the first, and the figures of every puzzle must agree between the two.
# Usage: qqwing_bench.sh SOLVE_TOOL [OTHER_SOLVE_TOOL] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
sets="$here/../tests/fixtures/perf/rate"
tools=("$(readlink -f "$1")")
if [[ -n ${2:-} && ! $2 =~ ^[0-9]+$ ]]; then
  tools+=("$(readlink -f "$2")")
  shift
fi
rounds=${2:-5}
if ! command -v qqwing >/dev/null; then
  echo "qqwing is not installed (Debian's qqwing; scripts/deps.sh test installs it)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# timed FILE COMMAND...: the command's wall, user and system seconds appended to FILE as "wall cpu".
timed() {
  local into=$1 TIMEFORMAT='%R %U %S' t
  shift
  t=$({ time "$@" >/dev/null 2>&1; } 2>&1) || true
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' <<<"$t" >>"$into"
}
# The median of a column of a file of numbers.
median() { awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Two cores to pin the jobs to: the last two the process may use.
cores=$(taskset -pc $$ 2>/dev/null | sed 's/.*: //' | tr ',' '\n' |
  awk -F- '{ if (NF == 2) for (i = $1; i <= $2; i++) print i; else print $1 }' | tail -2 | paste -sd,)
pin=()
if [[ $cores == *,* ]]; then pin=(taskset -c "$cores"); fi

# The figures a --rate run gives for every puzzle, with its times left out: the tools must agree on them. The
# puzzle and its exact count are left out too, which a build from before they were rated does not print.
figures() { sed 's/"seconds": [^,]*, //; s/"puzzle": "[^"]*", "solutions": [0-9]*, //' "$1"; }

for set in mixed2000 simple300; do
  file="$sets/$set.txt"
  for ((round = 0; round < rounds; round++)); do
    timed "qq-$set" qqwing --solve --one-line <"$file"
    for k in "${!tools[@]}"; do timed "tool$k-$set" "${tools[$k]}" --rate --jobs=1 "$file"; done
  done
  for k in "${!tools[@]}"; do
    "${tools[$k]}" --rate --jobs=1 "$file" >"rated$k-$set.txt" 2>/dev/null || true
    if [[ $(wc -l <"rated$k-$set.txt") -ne $(grep -c . "$file") ]]; then
      echo "qqwing_bench: ${tools[$k]} rated $(wc -l <"rated$k-$set.txt") of $(grep -c . "$file") puzzles" >&2
      exit 1
    fi
    if [[ $k -gt 0 ]] && ! cmp -s <(figures "rated0-$set.txt") <(figures "rated$k-$set.txt"); then
      echo "qqwing_bench: the two tools give other figures for $set" >&2
      exit 1
    fi
  done
done

# The worst search of the 2000, as a puzzle file: nine lines of nine, blanks as 0.
worst=$(grep -o '"line": [0-9]*.*"perms_tried": [0-9]*' rated0-mixed2000.txt |
  sed 's/"line": \([0-9]*\).*"perms_tried": \([0-9]*\)/\2 \1/' | sort -n | tail -1)
read -r worstPerms worstLine <<<"$worst"
mkdir -p worst
sed -n "${worstLine}p" "$sets/mixed2000.txt" | cut -c1-81 | tr '.' '0' | fold -w9 | sed 's/$/\r/' >worst/SudokuWorst.txt
for ((round = 0; round < rounds; round++)); do
  for k in "${!tools[@]}"; do
    (cd worst && "${tools[$k]}" --json --copy=no --summary=no SudokuWorst.txt 2>/dev/null || true) |
      grep -o '"seconds": [0-9.e-]*' | sed 's/.* //' >>"seconds$k"
  done
done

# Two jobs against one, pinned to the same two cores.
for ((round = 0; round < rounds; round++)); do
  for k in "${!tools[@]}"; do
    for jobs in 1 2; do timed "jobs$k-$jobs" "${pin[@]}" "${tools[$k]}" --rate --jobs=$jobs "$sets/mixed2000.txt"; done
  done
done

# New collections: 1000 puzzles of one solution each, on one job, against qqwing's generator; a tool built
# before --generate gives no figure.
for ((round = 0; round < rounds; round++)); do
  timed "qq-generate" qqwing --generate 1000 --one-line
  for k in "${!tools[@]}"; do
    if "${tools[$k]}" --generate=1 --seed=1 >/dev/null 2>&1; then
      timed "generate$k" "${tools[$k]}" --generate=1000 --jobs=1 --seed=$((round + 1))
    fi
  done
done
for k in "${!tools[@]}"; do
  if [[ -s "generate$k" ]] && [[ $("${tools[$k]}" --generate=1000 --jobs=1 --seed=1 | sort -u | grep -c .) -ne 1000 ]]; then
    echo "qqwing_bench: ${tools[$k]} --generate=1000 gave fewer than 1000 distinct puzzles" >&2
    exit 1
  fi
done

printf 'median of %d rounds; qqwing %s\n' "$rounds" "$(qqwing --version 2>&1 | head -1)"
printf '%-44s' "figure"
for k in "${!tools[@]}"; do printf ' %14s' "$(basename "${tools[$k]}")$([[ $k -gt 0 ]] && echo " ($k)")"; done
echo
row() {
  printf '%-44s' "$1"
  shift
  for value in "$@"; do printf ' %14s' "$value"; done
  echo
}
for set in mixed2000 simple300; do
  values=()
  for k in "${!tools[@]}"; do
    values+=("$(awk -v q="$(median "qq-$set" 1)" -v t="$(median "tool$k-$set" 1)" 'BEGIN { printf "%.2fx", q / t }')")
  done
  row "--rate --jobs=1 against qqwing, $set" "${values[@]}"
done
values=()
for k in "${!tools[@]}"; do values+=("$(sort -g "seconds$k" | awk '{ v[NR] = $1 } END { printf "%.2f ms", 1000 * v[int((NR + 1) / 2)] }')"); done
row "worst search ($worstPerms perms), its seconds" "${values[@]}"
values=()
cpu=()
for k in "${!tools[@]}"; do
  values+=("$(awk -v a="$(median "jobs$k-1" 1)" -v b="$(median "jobs$k-2" 1)" 'BEGIN { printf "%.2fx", a / b }')")
  cpu+=("$(awk -v a="$(median "jobs$k-1" 2)" -v b="$(median "jobs$k-2" 2)" 'BEGIN { printf "%+.0f%%", 100 * (b - a) / a }')")
done
row "2 jobs against 1, mixed2000${pin:+ (cores $cores)}" "${values[@]}"
row "CPU time 2 jobs add" "${cpu[@]}"
values=()
for k in "${!tools[@]}"; do
  if [[ -s "generate$k" ]]; then
    values+=("$(awk -v q="$(median qq-generate 1)" -v t="$(median "generate$k" 1)" 'BEGIN { printf "%.2fx", q / t }')")
  else
    values+=("-")
  fi
done
row "--generate=1000 --jobs=1 against qqwing" "${values[@]}"

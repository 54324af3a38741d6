#!/usr/bin/env bash
# exact_qqwing_bench.sh: the exact counter, counting to two, against qqwing --solve --count-solutions
# (Debian's qqwing) on the 2000 mixed puzzles of the speed benchmark, in one run: each one's wall time a
# puzzle, the counter's median puzzle, and how many times qqwing's pace the counter's is. The two are timed in
# turn, round after round, and each figure is the median of its rounds, so a machine that slows for a while
# slows both alike. Both must find every puzzle of the set unique.
# Usage: exact_qqwing_bench.sh EXACT_BENCH [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
file="$here/../tests/fixtures/perf/rate/mixed2000.txt"
bench=$(readlink -f "$1")
rounds=${2:-5}
if ! command -v qqwing >/dev/null; then
  echo "qqwing is not installed (Debian's qqwing; scripts/deps.sh test installs it)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
puzzles=$(grep -c . "$file")

# The median of the numbers of a file, one a line.
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# A counter or time of one benchmark from Google Benchmark's JSON: field FIELD of benchmark NAME.
field() {
  awk -v name="\"$2\"," -v key="\"$3\":" '
    $1 == "\"name\":" { inside = ($2 == name) }
    inside && $1 == key { sub(/,$/, "", $2); print $2; exit }' "$1"
}

for ((round = 0; round < rounds; round++)); do
  start=$(date +%s.%N)
  qqwing --solve --count-solutions <"$file" >"$work/qqwing.txt"
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v n="$puzzles" 'BEGIN { print 1e6 * (e - s) / n }' >>"$work/qqwing"
  "$bench" --benchmark_filter='^BM_CountMixed2000(Median)?$' --benchmark_min_time=0.2 \
    --benchmark_format=json >"$work/exact.json" 2>/dev/null
  if grep -q '"error_occurred": true' "$work/exact.json"; then
    echo "exact_qqwing_bench: $(grep -o '"error_message": "[^"]*"' "$work/exact.json")" >&2
    exit 1
  fi
  # real_time is in milliseconds an iteration over the set; the median puzzle's counter in seconds.
  awk -v t="$(field "$work/exact.json" BM_CountMixed2000 real_time)" -v n="$puzzles" \
    'BEGIN { print 1000 * t / n }' >>"$work/exact"
  awk -v t="$(field "$work/exact.json" BM_CountMixed2000Median median)" 'BEGIN { print 1e6 * t }' \
    >>"$work/median"
done
unique=$(grep -c 'The solution to the puzzle is unique' "$work/qqwing.txt" || true)
if [[ $unique -ne $puzzles ]]; then
  echo "exact_qqwing_bench: qqwing finds $unique of the $puzzles puzzles unique" >&2
  exit 1
fi

printf 'median of %d rounds, %d puzzles; %s\n' "$rounds" "$puzzles" "$(qqwing --version 2>&1 | head -1)"
printf '%-44s %8.2f us a puzzle\n' "exact counter, counting to two" "$(median "$work/exact")"
printf '%-44s %8.2f us\n' "exact counter, its median puzzle" "$(median "$work/median")"
printf '%-44s %8.2f us a puzzle\n' "qqwing --solve --count-solutions" "$(median "$work/qqwing")"
printf '%-44s %8.2fx\n' "exact counter against qqwing" \
  "$(awk -v q="$(median "$work/qqwing")" -v e="$(median "$work/exact")" 'BEGIN { print q / e }')"

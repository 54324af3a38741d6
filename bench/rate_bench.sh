#!/usr/bin/env bash
# rate_bench.sh: puzzles a second of kvx-sudoku-solve --rate over a qqwing collection with 1 job, 2 jobs and
# a job per core, in one run, and the speed-up over one job. The three are timed in turn, round after round;
# each shows its median round, and the speed-up is the median of the rounds' own speed-ups, each one job's
# time over that round's time with more: a machine that slows down for a while (a virtual one whose host is
# busy) slows a round's runs alike, and a lucky round counts no more than any other. The figures of every
# puzzle must be the same whatever the jobs: a difference fails the run.
# Usage: rate_bench.sh SOLVE_TOOL COLLECTION [ROUNDS]
set -euo pipefail
tool=$(readlink -f "$1")
collection=$(readlink -f "$2")
rounds=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
puzzles=$(grep -c . "$collection")
jobs=(1 2 "$(nproc)")
declare -A times

for ((round = 0; round < rounds; round++)); do
  for j in "${jobs[@]}"; do
    start=$(date +%s.%N)
    "$tool" --rate --jobs="$j" "$collection" >"rated-$j.txt" 2>/dev/null || true
    end=$(date +%s.%N)
    times[$j]+="$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }') "
  done
done
# The median of some numbers.
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
declare -A speedups
for j in "${jobs[@]}"; do
  read -r -a one <<<"${times[1]}"
  read -r -a these <<<"${times[$j]}"
  for ((round = 0; round < rounds; round++)); do
    speedups[$j]+="$(awk -v a="${one[$round]}" -v b="${these[$round]}" 'BEGIN { print a / b }') "
  done
done

sed 's/"seconds": [^,]*, //' rated-1.txt >figures-1.txt
if [[ $(wc -l <figures-1.txt) -ne $puzzles ]]; then
  echo "rate_bench: $(wc -l <figures-1.txt) lines for $puzzles puzzles" >&2
  exit 1
fi
printf '%d puzzles, median of %d rounds\n%-6s %9s %13s %9s\n' "$puzzles" "$rounds" jobs seconds "puzzles a s" \
  speed-up
for j in "${jobs[@]}"; do
  if ! sed 's/"seconds": [^,]*, //' "rated-$j.txt" | cmp -s figures-1.txt -; then
    echo "rate_bench: $j jobs gave other figures than one" >&2
    exit 1
  fi
  awk -v j="$j" -v s="$(median "${times[$j]}")" -v n="$puzzles" -v up="$(median "${speedups[$j]}")" \
    'BEGIN { printf "%-6s %9.3f %13.0f %8.2fx\n", j, s, n / s, up }'
done

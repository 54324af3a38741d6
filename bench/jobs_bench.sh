#!/usr/bin/env bash
# jobs_bench.sh: how --rate's jobs scale, in one run: 4 jobs pinned to 4 cores against 1 job pinned to one of
# them, the default number of jobs against 4 (neither pinned), and the system time of the default against its
# user time. Each figure is the median of its rounds, the runs of a round taken in turn. With a second tool
# (the same program built from another commit) every figure is given for both, side by side.
# Usage: jobs_bench.sh SOLVE_TOOL COLLECTION [OTHER_SOLVE_TOOL] [ROUNDS]
set -euo pipefail
tools=("$(readlink -f "$1")")
collection=$(readlink -f "$2")
shift 2
if [[ -n ${1:-} && ! $1 =~ ^[0-9]+$ ]]; then
  tools+=("$(readlink -f "$1")")
  shift
fi
rounds=${1:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Long enough that starting the threads is no part of the figure: the collection again and again.
for _ in $(seq 10); do cat "$collection"; done >big.txt
collection=$work/big.txt

# The cores this shell may run on, one a line.
cores=$(taskset -pc $$ 2>/dev/null | sed 's/.*: //' | tr ',' '\n' |
  awk -F- '{ if (NF == 2) for (i = $1; i <= $2; i++) print i; else print $1 }')
if [[ $(wc -l <<<"$cores") -lt 4 ]]; then
  echo "SKIP fewer than 4 cores to pin 4 jobs to"
  exit 0
fi
four=$(tail -4 <<<"$cores" | paste -sd,)
one=$(tail -1 <<<"$cores")

# timed FILE COMMAND...: the command's wall, user and system seconds appended to FILE.
timed() {
  local into=$1 TIMEFORMAT='%R %U %S' t
  shift
  t=$({ time "$@" >/dev/null 2>&1; } 2>&1) || true
  echo "$t" >>"$into"
}
median() { awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for ((round = 0; round < rounds; round++)); do
  for k in "${!tools[@]}"; do
    tool=${tools[$k]}
    timed "one$k" taskset -c "$one" "$tool" --rate --jobs=1 "$collection"
    timed "four$k" taskset -c "$four" "$tool" --rate --jobs=4 "$collection"
    timed "fourfree$k" "$tool" --rate --jobs=4 "$collection"
    timed "default$k" "$tool" --rate "$collection"
  done
done

printf '%d puzzles, median of %d rounds; 4 pinned to cores %s, 1 to core %s\n' "$(grep -c . "$collection")" \
  "$rounds" "$four" "$one"
printf '%-44s' figure
for k in "${!tools[@]}"; do printf ' %14s' "tool $((k + 1))"; done
printf '\n'
row() {
  printf '%-44s' "$1"
  shift
  for value in "$@"; do printf ' %14s' "$value"; done
  printf '\n'
}
pinned=() defaults=() system=()
for k in "${!tools[@]}"; do
  pinned+=("$(awk -v a="$(median "one$k" 1)" -v b="$(median "four$k" 1)" 'BEGIN { printf "%.2fx", a / b }')")
  defaults+=("$(awk -v a="$(median "default$k" 1)" -v b="$(median "fourfree$k" 1)" 'BEGIN { printf "%.2fx", a / b }')")
  system+=("$(awk -v u="$(median "default$k" 2)" -v s="$(median "default$k" 3)" 'BEGIN { printf "%.0f%%", 100 * s / u }')")
done
row "4 jobs pinned to 4 cores against 1 pinned" "${pinned[@]}"
row "default jobs' wall time against 4 jobs'" "${defaults[@]}"
row "default jobs' system time against user time" "${system[@]}"

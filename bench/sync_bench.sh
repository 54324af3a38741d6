#!/usr/bin/env bash
# sync_bench.sh: the tool's batch solve timed with two builds in one run, each solving the same puzzle files
# in a folder of its own on the same disk, in turn, round after round, so that a machine that slows down for
# a while slows both alike. Shows each build's median round and how much slower the second is. Made to weigh
# what syncing a person's files costs a solve, against a build from before.
# Usage: sync_bench.sh TOOL_BEFORE TOOL_AFTER PUZZLE_FOLDER [ROUNDS]
set -euo pipefail
before=$(readlink -f "$1")
after=$(readlink -f "$2")
puzzles=$(readlink -f "$3")
rounds=${4:-9}
# Beside the puzzles' disk, not in a memory file system, where a sync costs nothing.
work=$(mktemp -d "${TMPDIR:-/var/tmp}/sync_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
declare -A times
for build in before after; do
  mkdir "$work/$build"
  cp "$puzzles"/Sudoku*.txt "$work/$build/"
done
# The puzzles alone: the solves add files of their own whose names begin the same.
mapfile -t names < <(cd "$work/before" && ls Sudoku*.txt)
files=${#names[@]}
for ((round = 0; round < rounds; round++)); do
  for build in before after; do
    tool=${!build}
    start=$(date +%s.%N)
    (cd "$work/$build" && "$tool" --copy=no --summary=no "${names[@]}" >/dev/null 2>"$work/$build.err") || true
    end=$(date +%s.%N)
    times[$build]+="$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }') "
  done
done
[[ ! -s $work/before.err && ! -s $work/after.err ]] || { cat "$work"/*.err >&2; exit 1; }
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
b=$(median "${times[before]}")
a=$(median "${times[after]}")
printf '%d puzzle files, median of %d rounds\n' "$files" "$rounds"
awk -v b="$b" -v a="$a" 'BEGIN { printf "before %8.3f s\nafter  %8.3f s\nslower %7.1f %%\n", b, a, (a / b - 1) * 100 }'

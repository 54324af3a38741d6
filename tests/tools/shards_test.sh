#!/usr/bin/env bash
# shards_test.sh: the README's runs past one machine, over local shards: a collection rated in blocks by GNU
# parallel through standard input, joined back in order with its lines numbered again, gives one run's lines,
# seconds aside; and a generation over seeds gives what the same seeds give run one by one.
# Usage: shards_test.sh TOOL COLLECTION (a collection of one puzzle a line)
set -euo pipefail
tool=$(readlink -f "$1")
collection=$(readlink -f "$2")
if ! command -v parallel >/dev/null; then
  echo "GNU parallel is not installed (Debian's parallel; scripts/deps.sh test installs it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$collection" collection.txt
failures=0
# The lines without their times.
untimed() { sed 's/"seconds": [^,]*, //' "$1"; }

"$tool" --rate collection.txt >one.txt 2>/dev/null || true
# As the README runs it on machines: blocks of lines to each, the results kept in the order of the blocks,
# the shards' own line numbers made the collection's again. Here the machines are this one (":"), twice.
parallel --will-cite --pipe --block 20k --keep-order --sshlogin 2/: "$tool --rate --jobs=1 -" \
  <collection.txt 2>/dev/null |
  awk '{ sub(/"file": "-", "line": [0-9]+/, "\"file\": \"collection.txt\", \"line\": " NR) } 1' \
    >sharded.txt || true
shards=$(parallel --will-cite --pipe --block 20k --keep-order 'wc -l' <collection.txt | grep -c .)
if [[ $shards -lt 2 ]]; then
  echo "FAIL: the collection made $shards shard, not several"
  failures=$((failures + 1))
fi
if [[ $(wc -l <one.txt) -ne $(grep -c . collection.txt) ]] || ! cmp -s <(untimed one.txt) <(untimed sharded.txt); then
  echo "FAIL: the sharded rating differs from one run's"
  diff <(untimed one.txt) <(untimed sharded.txt) | head -5
  failures=$((failures + 1))
fi

# A generation over seeds, a seed a shard.
parallel --will-cite --keep-order --sshlogin 2/: "$tool" --generate=40 --jobs=1 --seed={} ::: 11 12 13 \
  >generated.txt
for seed in 11 12 13; do "$tool" --generate=40 --seed=$seed; done >seeds.txt
if [[ $(grep -cE '^[.1-9]{81}$' generated.txt) -ne 120 ]] || ! cmp -s generated.txt seeds.txt; then
  echo "FAIL: the sharded generation differs from its seeds run one by one"
  failures=$((failures + 1))
fi

if [[ $failures -ne 0 ]]; then exit 1; fi
echo "ok: $shards shards rated as one run, three seeds generated as one by one"

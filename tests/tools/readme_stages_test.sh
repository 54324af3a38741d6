#!/usr/bin/env bash
# readme_stages_test.sh: the README's table of the test command's stages names every stage scripts/test.sh
# runs, and no other: a stage whose name is made as it runs ("benchmark NAME") stands in the table with "..."
# for the part that varies. Usage: readme_stages_test.sh README TEST_SCRIPT
set -euo pipefail
readme=$1
script=$2

# The stages of the script, as it names them.
run=$(grep -oE '^\s*stage "[^"]+"' "$script" | sed -E 's/^\s*stage "//; s/"$//; s/\$\([^)]*\)|\$[A-Za-z_0-9]+/.../g' |
  sort -u)
# The first column of the table under the README's heading of the test command.
listed=$(awk '
  /^### The test command/ { inside = 1; next }
  inside && /^#/ { exit }
  inside && /^\| / && !/^\| Stage/ { split($0, cells, "|"); gsub(/^ +| +$/, "", cells[2]); print cells[2] }
' "$readme" | sort -u)
[[ -n $listed ]] || { echo "FAIL: the README has no table of stages under \"### The test command\""; exit 1; }
missing=$(comm -23 <(echo "$run") <(echo "$listed"))
extra=$(comm -13 <(echo "$run") <(echo "$listed"))
[[ -z $missing ]] || echo "FAIL: stages the README does not list: $(tr '\n' '|' <<<"$missing")"
[[ -z $extra ]] || echo "FAIL: stages the README lists that the test command does not run: $(tr '\n' '|' <<<"$extra")"
[[ -z $missing && -z $extra ]] || exit 1
echo "PASS: $(wc -l <<<"$run") stages"

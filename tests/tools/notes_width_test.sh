#!/usr/bin/env bash
# notes_width_test.sh: the notes the program ships with read whole in a terminal editor of 80 columns, as
# xdg-open may start where no desktop editor is set: no line is wider than 78 columns (a tab counted to the
# next multiple of eight). Usage: notes_width_test.sh DATA_DIR
set -euo pipefail
failures=0
for notes in "$1"/Notes*; do
  wide=$(tr -d '\r' <"$notes" | expand | awk 'length($0) > 78 { printf "  line %d: %d columns\n", NR, length($0) }')
  if [[ -n $wide ]]; then
    echo "FAIL $(basename "$notes") has lines wider than 78 columns:"
    echo "$wide"
    failures=$((failures + 1))
  fi
done
[[ $failures == 0 ]] && echo "PASS"

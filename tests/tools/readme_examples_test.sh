#!/usr/bin/env bash
# readme_examples_test.sh: every shell example of the README that is marked to run in the working folder runs
# as written there and prints what the README shows. The working folder is a fresh one, filled by the launcher
# as on a person's first start, and the solver tool is the build's, on the PATH as an installed one would be.
#
# In an example, a line that is not a comment is a command; the comment lines right after it are what it
# prints ("# " left off), a comment line beginning with "#  " going on with the line before it after one
# space. In what is shown, "..." stands for text left out or that differs from run to run, and a line that is
# "..." alone for any number of lines. Comment lines after an empty line, or before a block's first command,
# say what comes; they are not run. Every command must end with status 0.
# Usage: readme_examples_test.sh README LAUNCHER DATA_DIR TOOL
set -euo pipefail
readme=$1
launcher=$2
data=$3
tool=$4
readonly marker='<!-- example: runs in the working folder -->'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$HOME" "$work/bin"
ln -s "$(readlink -f "$tool")" "$work/bin/kvx-sudoku-solve"
export PATH="$work/bin:$PATH"
# The launcher fills the working folder on first use; the program it starts here only says where it ran.
KVX_SUDOKU_PROGRAM=/bin/pwd KVX_SUDOKU_DATA=$data sh "$launcher" >"$work/launched"
[[ $(cat "$work/launched") == "$HOME/.local/share/kvx-sudoku" ]] ||
  { echo "FAIL: the launcher ran in $(cat "$work/launched")"; exit 1; }

# The marked blocks, as the lines between their fences.
blocks=$(awk -v marker="$marker" '
  $0 == marker { armed = 1; next }
  armed && /^```/ && !inside { inside = 1; n++; next }
  inside && /^```/ { inside = 0; armed = 0; print "\x1e"; next }
  inside { print }
' "$readme")
[[ -n $blocks ]] || { echo "FAIL: $readme has no example marked \"$marker\""; exit 1; }

# glob_of TEXT: TEXT as a bash pattern that matches itself, "..." matching anything.
glob_of() {
  local text=$1
  text=${text//\\/\\\\}
  text=${text//\*/\\*}
  text=${text//\?/\\?}
  text=${text//\[/\\[}
  text=${text//\]/\\]}
  echo "${text//.../*}"
}
# matches I J: whether shown lines I.. match printed lines J.. (arrays shown and printed).
matches() {
  local i=$1 j=$2 k
  if ((i == ${#shown[@]})); then
    ((j == ${#printed[@]}))
    return
  fi
  if [[ ${shown[i]} == "..." ]]; then
    for ((k = j; k <= ${#printed[@]}; ++k)); do
      if matches $((i + 1)) "$k"; then return 0; fi
    done
    return 1
  fi
  ((j < ${#printed[@]})) || return 1
  # shellcheck disable=SC2053
  [[ ${printed[j]} == $(glob_of "${shown[i]}") ]] || return 1
  matches $((i + 1)) $((j + 1))
}

failures=0
commands=0
command=""
shown=()
# Runs the command read last, in this shell (so a cd holds for the commands after it), and compares.
check() {
  [[ -n $command ]] || return 0
  commands=$((commands + 1))
  local status=0
  eval "$command" >"$work/out" 2>&1 || status=$?
  printed=()
  mapfile -t printed <"$work/out"
  if [[ $status -ne 0 ]]; then
    echo "FAIL: \`$command\` ended with status $status:"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  elif ! matches 0 0; then
    echo "FAIL: \`$command\` printed"
    sed 's/^/    /' "$work/out"
    echo "  where the README shows"
    printf '    %s\n' "${shown[@]}"
    failures=$((failures + 1))
  else
    echo "ok: $command"
  fi
  command=""
  shown=()
}

cd "$HOME"
after_command=0
while IFS= read -r line; do
  if [[ $line == $'\x1e' || -z $line ]]; then
    check
    after_command=0
  elif [[ $line == "#"* ]]; then
    ((after_command)) || continue
    if [[ $line == "#" ]]; then
      shown+=("")
    elif [[ $line == "#  "* && ${#shown[@]} -gt 0 ]]; then
      shown[-1]+=" ${line#\#  }"
    else
      shown+=("${line#\# }")
    fi
  else
    check
    command=$line
    after_command=1
  fi
done <<<"$blocks"
check

echo "$commands commands of the README run"
[[ $failures == 0 ]] || exit 1
echo "PASS"

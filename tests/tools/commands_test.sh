#!/usr/bin/env bash
# commands_test.sh: the run command and the README's Installing build need only what building and running
# need: the run command configures its build folder once, with no tests or benchmarks, and later starts only
# build the program and the solver tool; the Installing build configures with GoogleTest and Google Benchmark
# out of reach.
# Usage: commands_test.sh SOURCE_DIR
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The run command, with a stand-in cmake that writes down each call (a configure leaves a cache behind) and a
# stand-in program that says it was started, in the working folder the launcher fills.
mkdir -p "$work/bin" "$work/build/src/app"
cat >"$work/bin/cmake" <<STANDIN
#!/bin/sh
echo "\$*" >>"$work/cmake-calls"
case "\$1" in -S) touch "$work/build/CMakeCache.txt" ;; esac
STANDIN
printf '#!/bin/sh\necho "started in $(pwd)"\n' >"$work/build/src/app/kvx-sudoku"
chmod +x "$work/bin/cmake" "$work/build/src/app/kvx-sudoku"
start() { PATH="$work/bin:$PATH" KVX_BUILD_DIR="$work/build" XDG_DATA_HOME="$work/home" "$root/scripts/run.sh"; }
first=$(start) || fail "the run command's first start ended with status $?"
[[ $first == "started in $work/home/kvx-sudoku" ]] || fail "the first start did not start the program: $first"
configures=$(grep -c -- '^-S ' "$work/cmake-calls" || true)
[[ $configures == 1 ]] || fail "the first start configured $configures times: $(cat "$work/cmake-calls")"
grep -- '^-S ' "$work/cmake-calls" | grep -q -- '-DKVX_BUILD_TESTS=OFF' || fail "the run command builds the tests"
grep -- '^-S ' "$work/cmake-calls" | grep -q -- '-DKVX_BUILD_BENCH=OFF' || fail "the run command builds the benchmarks"
: >"$work/cmake-calls"
start >/dev/null || fail "the run command's second start ended with status $?"
grep -q -- '^-S ' "$work/cmake-calls" && fail "a later start configured again: $(cat "$work/cmake-calls")"
built() { grep -qE -- "--build .* --target (.* )?$1( |\$)" "$work/cmake-calls"; }
built kvx-sudoku || fail "a later start did not build the program: $(cat "$work/cmake-calls")"
built kvx-sudoku-solve || fail "a later start did not build the solver tool: $(cat "$work/cmake-calls")"

# The Installing section's configure, as the README gives it, with GoogleTest and Google Benchmark not found.
configure=$(grep -m1 '^cmake -S \. -B build' "$root/README.md" | sed 's/ &&.*//')
[[ -n $configure ]] || fail "the README's Installing section has no configure line"
if [[ -n $configure ]]; then
  (cd "$root" && eval "${configure/-B build/-B $work/installing}" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON) >"$work/configure.log" 2>&1 ||
    fail "the Installing build does not configure without GoogleTest and Google Benchmark: $(tail -n 5 "$work/configure.log")"
fi

[[ $failures == 0 ]] || exit 1
echo "PASS"

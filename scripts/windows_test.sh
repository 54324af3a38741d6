#!/usr/bin/env bash
# windows_test.sh: builds the core libraries, the core tests and kvx-sudoku-solve for 64-bit Windows with
# Debian's MinGW-w64, runs the tests under Wine, and solves the fixture puzzles with the Windows tool, one of
# them named beyond ASCII in a folder named beyond ASCII, comparing what it writes with the golden files of
# the Linux build. A package manager that is busy (an upgrade in the background) is waited for, up to
# KVX_APT_LOCK_SECONDS (600). Where MinGW-w64 or Wine cannot be installed, or Wine does not start, it says why
# and ends with SKIP (status 0); a test that fails fails it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${KVX_WINDOWS_BUILD_DIR:-${KVX_BUILD_DIR:-$root/build}-windows}"
started=$SECONDS

skip() {
  echo "SKIP the Windows build and its tests under Wine: $*"
  exit 0
}
mkdir -p "$build"

# What the build needs besides the Linux build's packages: the compiler, Wine and its 64-bit runtime, and the
# sources and headers the cross build takes from the host.
packages=(
  cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 libwine
  libgtest-dev libcli11-dev nlohmann-json3-dev
)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
as_root=()
apt_log="$build/apt-get.log"
lock_seconds=${KVX_APT_LOCK_SECONDS:-600}
# apt_get ARGUMENT...: apt-get as root, its output both here and in apt_log. Apt itself waits for dpkg's lock;
# the package lists' lock and the download cache's, which it does not wait for, are waited for here by trying
# again while the time lasts. The status is apt-get's last.
apt_get() {
  local deadline=$((SECONDS + lock_seconds)) status
  while true; do
    status=0
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get \
      -o DPkg::Lock::Timeout="$((deadline > SECONDS ? deadline - SECONDS : 0))" "$@" 2>&1 </dev/null |
      tee "$apt_log" || status=$?
    if [[ $status -ne 0 ]] && grep -q '^E: Could not get lock' "$apt_log" && ((SECONDS + 2 < deadline)); then
      echo "The package manager is busy; trying again"
      sleep 2
      continue
    fi
    return "$status"
  done
}
# why_apt_failed WHAT: the skip's reason, in apt-get's own words (its errors, else its last line).
why_apt_failed() {
  local said
  said=$(sed -n 's/^E: //p' "$apt_log" | paste -sd ';' | sed 's/;/; /g')
  [[ -n $said ]] || said=$(grep -v '^\s*$' "$apt_log" | tail -n 1)
  if grep -q '^E: Could not get lock' "$apt_log"; then
    echo "the package manager was still busy after ${lock_seconds} s, so $1: $said"
  else
    echo "$1: ${said:-apt-get said nothing}"
  fi
}
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null ||
      skip "these packages are missing, and there is no sudo to install them as root: ${missing[*]}"
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  apt_get update || skip "$(why_apt_failed "apt-get update failed")"
  apt_get install -y --no-install-recommends "${missing[@]}" ||
    skip "$(why_apt_failed "apt-get could not install ${missing[*]}")"
fi

# Wine in a prefix of its own in the build tree, quiet, with no window and no offer to fetch Mono or Gecko.
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
unset WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  wineboot --init >"$build/wineboot.log" 2>&1 || skip "wineboot --init failed: $(tail -n 3 "$build/wineboot.log")"
  wineserver -w
fi
answer=$(wine cmd.exe /c echo ready 2>&1 | tr -d '\r') || true
[[ $answer == *ready* ]] || skip "wine does not start: $answer"

(cd "$root" && cmake --preset windows -B "$build")
cmake --build "$build"
tool="$build/tools/kvx-sudoku-solve.exe"

# The core tests and the tool's own test, each program run under Wine.
# Under a busy machine Wine now and then fails to start a test program at all (no output, gone in a hundredth
# of a second): a test that fails is run once more, and a real failure fails both times.
(cd "$build" && ctest --output-on-failure --no-tests=error --timeout 300 --repeat until-pass:2 -j "$(nproc)")

# The tool on the fixtures: each puzzle solved in a folder of its own, every file it writes byte for byte the
# Linux golden one (the records' date masked, as the tool writes the time of the run), under the puzzle's own
# name. Names compare without regard to the case of ASCII letters, as Windows names the grid copy in lower
# case; the history, which the golden solves do not write, is left out.
failures=0
mask() { sed -E 's/[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}/DATE TIME/' "$1"; }
folded() { LC_ALL=C tr '[:upper:]' '[:lower:]'; }
# solve_and_compare FIXTURE FOLDER NAME: solves FIXTURE copied as FOLDER/NAME.
solve_and_compare() {
  local fixture=$1 folder=$2 name=$3
  local stem=${name%.txt} golden="$root/tests/fixtures/golden/${fixture%.txt}" work="$build/tool-runs/$folder"
  rm -rf "$work" && mkdir -p "$work"
  cp "$root/tests/fixtures/solver/$fixture" "$work/$name"
  if ! (cd "$work" && wine "$tool" "$name" >"$work.out" 2>&1); then
    echo "FAIL $folder/$name: the tool ended with an error: $(cat "$work.out")"
    failures=$((failures + 1))
    return
  fi
  local want got
  want=$(cd "$golden" && ls -A | sed "s/${fixture%.txt}/$stem/" | folded | sort)
  got=$(cd "$work" && ls -A | { LC_ALL=C grep -vxF -e "$name" -e SudokuHistory.sys -e SudokuHistory.sys.lock || true; } | folded | sort)
  if [[ $want != "$got" ]]; then
    echo "FAIL $folder/$name: wrote [$(tr '\n' ' ' <<<"$got")], the Linux build [$(tr '\n' ' ' <<<"$want")]"
    failures=$((failures + 1))
    return
  fi
  local file written
  for file in "$golden"/*; do
    written=$(cd "$work" && ls -A | LC_ALL=C grep -ixF -- "$(basename "$file" | sed "s/${fixture%.txt}/$stem/")") ||
      true
    if ! cmp -s <(mask "$file" | sed "s/${fixture%.txt}/$stem/g") <(mask "$work/$written"); then
      echo "FAIL $folder/$name: $written differs from the Linux build's $(basename "$file")"
      failures=$((failures + 1))
    fi
  done
  echo "ok $folder/$name: $(tr '\n' ' ' <<<"$got")"
}
solve_and_compare SudokuStall20.txt stall SudokuStall20.txt
solve_and_compare SudokuRules39.txt rules SudokuRules39.txt
solve_and_compare SudokuStall20.txt "Été" "SudokuÉté-n20.txt"

echo "The Windows build and its tests under Wine took $((SECONDS - started)) s."
if [[ $failures -ne 0 ]]; then
  echo "$failures failures in the Windows tool's runs" >&2
  exit 1
fi
echo "Windows: all passed"

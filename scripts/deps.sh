#!/usr/bin/env bash
# deps.sh: installs the Debian packages a job needs, only those that are missing. With no argument: what
# building and running the program and the solver tool need. With "test": those and what the tests, the
# benchmarks and the fuzz runs need besides. (The Windows build's own packages are windows_test.sh's.)
set -euo pipefail

# Building and running: the compiler and build tools, Qt with its X platform, the faces the windows were laid
# out for and the font configuration the start-up reads ahead, the solver tool's command line and JSON headers,
# and the desktop's opener for the text editor.
build_and_run=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core fonts-freefont-ttf libfontconfig-dev
  libcli11-dev nlohmann-json3-dev xdg-utils
)
# Testing: the format check, GoogleTest, Google Benchmark and qqwing (the solver --rate is timed against),
# GNU parallel (the README's runs over machines and seeds),
# clang's libFuzzer and sanitizers, Xlib for the end-to-end tests' window closer, the virtual display and what
# drives and reads it, the desktop entry's check; the manual pages' renderer, the metainfo's validator, and
# what makes and checks the Debian package.
testing=(
  clang-format libgtest-dev libgmock-dev libbenchmark-dev qqwing clang-14 libclang-rt-14-dev
  libx11-dev xvfb xauth xdotool imagemagick x11-utils desktop-file-utils
  groff-base appstream dpkg-dev file lintian parallel
)

case "${1:-}" in
  "") packages=("${build_and_run[@]}") ;;
  test) packages=("${build_and_run[@]}" "${testing[@]}") ;;
  *)
    echo "usage: deps.sh [test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run this again." >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"

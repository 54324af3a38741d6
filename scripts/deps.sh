#!/usr/bin/env bash
# deps.sh: installs the Debian packages that building, running and testing need, and only when one is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang-format
  qt6-base-dev qt6-qpa-plugins libgl-dev libx11-dev fonts-dejavu-core fonts-freefont-ttf
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev clang-14 libclang-rt-14-dev
  xvfb xauth xdotool imagemagick x11-utils xdg-utils desktop-file-utils
  groff-base appstream dpkg-dev file lintian
)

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

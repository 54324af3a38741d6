#!/usr/bin/env bash
# windows_packages_test.sh: the Windows stage installs its missing packages through a package manager that may
# be busy: it waits while apt-get says another process holds its lock, and when it gives up its SKIP line says
# why in apt-get's own words. Stand-ins for dpkg-query, apt-get, sudo and Wine; a stand-in wineboot that fails
# ends each run just after the packages. Usage: windows_packages_test.sh SOURCE_DIR
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir -p "$work/bin"
# wine64 is missing, everything else is there.
cat >"$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
for last; do :; done
[ "$last" = wine64 ] && exit 1
printf 'install ok installed'
STANDIN
# apt-get as APT_PLAN says, one word a call (the last word for every later call): ok, busy (another process
# holds the lock) or unknown (no such package).
cat >"$work/bin/apt-get" <<'STANDIN'
#!/bin/bash
echo "$*" >>"$APT_CALLS"
calls=$(wc -l <"$APT_CALLS")
read -ra plan <<<"$APT_PLAN"
step=${plan[calls - 1]:-${plan[-1]}}
case $step in
  ok) echo "Reading package lists... Done" ;;
  busy)
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)"
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process" \
      "using it?"
    exit 100
    ;;
  unknown)
    echo "E: Unable to locate package wine64"
    exit 100
    ;;
esac
STANDIN
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho "the stand-in wineboot"\nexit 1\n' >"$work/bin/wineboot"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/wineserver"
chmod +x "$work/bin"/*

# run NAME PLAN: the stage's packages under that plan, with a lock wait of 4 s; its last line into NAME.last.
run() {
  : >"$work/$1.calls"
  PATH="$work/bin:$PATH" APT_PLAN=$2 APT_CALLS="$work/$1.calls" KVX_APT_LOCK_SECONDS=4 \
    KVX_WINDOWS_BUILD_DIR="$work/$1-build" bash "$root/scripts/windows_test.sh" >"$work/$1.out" 2>&1 ||
    fail "$1: the stage ended with status $?: $(tail -n 3 "$work/$1.out")"
  tail -n 1 "$work/$1.out" >"$work/$1.last"
}

# expect NAME TEXT: the run's last line holds TEXT.
expect() {
  grep -qF -- "$2" "$work/$1.last" || fail "$1: the last line is \"$(cat "$work/$1.last")\", without \"$2\""
}

readonly skipped="SKIP the Windows build and its tests under Wine:"
run freed "busy ok"
expect freed "$skipped wineboot --init failed: the stand-in wineboot"
[[ $(cut -d' ' -f3 "$work/freed.calls" | tr '\n' ' ') == "update update install " ]] ||
  fail "freed: apt-get was called as: $(cat "$work/freed.calls")"
grep -q -- '^-o DPkg::Lock::Timeout=[1-9]' "$work/freed.calls" ||
  fail "freed: apt-get does not wait for dpkg's lock: $(cat "$work/freed.calls")"

run busy "busy"
expect busy "$skipped the package manager was still busy after 4 s"
expect busy "It is held by process 4242 (unattended-upgr)"

run unknown "ok unknown"
expect unknown "$skipped apt-get could not install wine64: Unable to locate package wine64"

[[ $failures == 0 ]] || exit 1
echo "PASS"

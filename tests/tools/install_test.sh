#!/usr/bin/env bash
# install_test.sh: cmake --install puts the program, its launcher, the solver tool, the notes, the sample
# puzzles, the manual pages, the desktop entry, the icon and the metainfo in their places; the launcher fills
# a person's working folder once and never replaces a copy there; both programs tell their version without a
# display; the manual pages render without a warning and name every option; the metainfo validates; and
# cpack makes a Debian package of it all that lintian finds no error in.
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# need TOOL...: the tools a check needs, installed by scripts/deps.sh.
need() {
  for tool in "$@"; do command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"; done
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
prefix=$work/prefix
metainfos=("$prefix"/share/metainfo/*.metainfo.xml)
[[ ${#metainfos[@]} == 1 && -f ${metainfos[0]} ]] || fail "not one metainfo file: ${metainfos[*]}"
id=$(basename "${metainfos[0]}" .metainfo.xml)
for file in bin/kvx-sudoku bin/kvx-sudoku-solve libexec/kvx-sudoku/kvx-sudoku share/kvx-sudoku/NotesSudoku.txt \
            share/kvx-sudoku/NotesSudokuDIR.TXT "share/applications/$id.desktop" \
            "share/icons/hicolor/scalable/apps/$id.svg" "share/icons/hicolor/128x128/apps/$id.png" \
            share/man/man1/kvx-sudoku-solve.1.gz share/man/man6/kvx-sudoku.6.gz share/doc/kvx-sudoku/copyright \
            share/doc/kvx-sudoku/changelog.gz; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done
[[ -x $prefix/bin/kvx-sudoku && -x $prefix/libexec/kvx-sudoku/kvx-sudoku ]] || fail "the program is not executable"
samples=("$prefix"/share/kvx-sudoku/Sudoku*.txt)
[[ -f ${samples[0]} ]] || fail "no sample puzzle is installed"
need desktop-file-validate appstreamcli groff
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"

# The launcher, with a stand-in for the program that says where it was started.
cat >"$work/stand-in" <<'STANDIN'
#!/bin/sh
pwd > "$KVX_TEST_LOG"
STANDIN
chmod +x "$work/stand-in"
run() { XDG_DATA_HOME=$work/home KVX_SUDOKU_PROGRAM=$work/stand-in KVX_TEST_LOG=$work/ran "$prefix/bin/kvx-sudoku"; }
run
[[ $(cat "$work/ran") == "$work/home/kvx-sudoku" ]] || fail "the launcher started the program in $(cat "$work/ran")"
for file in "$prefix"/share/kvx-sudoku/*; do
  cmp -s "$file" "$work/home/kvx-sudoku/$(basename "$file")" || fail "$(basename "$file") was not copied"
done
echo "my own notes" >"$work/home/kvx-sudoku/NotesSudoku.txt"
run
[[ $(cat "$work/home/kvx-sudoku/NotesSudoku.txt") == "my own notes" ]] || fail "the launcher replaced an edited copy"

# Without the stand-in, the launcher names the installed program.
grep -q 'here/../libexec/kvx-sudoku/kvx-sudoku' "$prefix/bin/kvx-sudoku" || fail "the launcher does not name the program"

# Both programs tell their name and version in one line, and the window's its usage, with no display and
# without making a working folder.
for asked in --version --help; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME="$work/fresh" "$prefix/bin/kvx-sudoku" "$asked" \
    >"$work/told" 2>&1 || status=$?
  [[ $status == 0 ]] || fail "kvx-sudoku $asked ended with $status: $(cat "$work/told")"
  [[ ! -e $work/fresh ]] || fail "kvx-sudoku $asked made a working folder"
done
grep -q -- '--version' "$work/told" || fail "kvx-sudoku --help: $(cat "$work/told")"
[[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/kvx-sudoku" --version) == "kvx-sudoku $version" ]] ||
  fail "kvx-sudoku --version: $("$prefix/bin/kvx-sudoku" --version)"
[[ $("$prefix/bin/kvx-sudoku-solve" --version) == "kvx-sudoku-solve $version" ]] ||
  fail "kvx-sudoku-solve --version: $("$prefix/bin/kvx-sudoku-solve" --version)"

# The manual pages: each renders without a warning, carries the version, has the sections a reader looks for
# and names every option its program's help lists.
check_page() {  # check_page PAGE HELP_TEXT
  local page=$1 help=$2 source warnings
  source=$(gzip -dc "$page")
  warnings=$(groff -man -ww -z <<<"$source" 2>&1)
  [[ -z $warnings ]] || fail "$(basename "$page") renders with warnings: $warnings"
  grep -q "^\.TH .*\"kvx\\\\-sudoku $version\"" <<<"$source" || fail "$(basename "$page") does not name version $version"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES; do
    grep -q "^\.SH \"\?$section\"\?$" <<<"$source" || fail "$(basename "$page") has no $section section"
  done
  for option in $(grep -oE '^ +(-h, *)?--[a-z]+' <<<"$help" | grep -oE -- '--[a-z]+'); do
    grep -qF -- "${option//-/\\-}" <<<"$source" || fail "$(basename "$page") does not name $option"
  done
}
check_page "$prefix/share/man/man1/kvx-sudoku-solve.1.gz" "$("$prefix/bin/kvx-sudoku-solve" --help)"
check_page "$prefix/share/man/man6/kvx-sudoku.6.gz" "$(cat "$work/told")"

# The metainfo: valid for Debian's AppStream tools without the network and with no remark short of pedantic,
# of the version the programs tell, naming the desktop entry and the icon that carry its id.
appstreamcli validate --no-net --strict "${metainfos[0]}" >"$work/appstream.log" 2>&1 ||
  fail "the metainfo is not valid: $(cat "$work/appstream.log")"
appstreamcli validate-tree --no-net --strict "$prefix" >"$work/appstream.log" 2>&1 ||
  fail "the installed tree's metainfo is not valid: $(cat "$work/appstream.log")"
grep -q "<id>$id</id>" "${metainfos[0]}" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfos[0]}" ||
  fail "the metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "${metainfos[0]}" || fail "the metainfo's release is not $version"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the desktop entry's icon is not $id"

# The installed solver tool solves an installed sample.
mkdir "$work/solve"
cp "${samples[0]}" "$work/solve/"
(cd "$work/solve" && "$prefix/bin/kvx-sudoku-solve" --json "$(basename "${samples[0]}")" >out.txt) ||
  { status=$?; [[ $status == 1 ]] || fail "the installed tool ended with $status"; }
grep -q '"file"' "$work/solve/out.txt" || fail "the installed tool printed nothing"

# The Debian package: made by cpack from this build, named by its version and architecture, holding what is
# installed above under /usr (the game's command in /usr/games), depending on the libraries the programs link
# and on what they need at run time, and with no error by lintian. Its warnings are printed.
need cpack dpkg-deb dpkg-shlibdeps lintian
(cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=$work/package/kvx-sudoku_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "cpack made no $(basename "$deb"): $(ls "$work/package")"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$work/contents"
for file in usr/games/kvx-sudoku usr/bin/kvx-sudoku-solve usr/libexec/kvx-sudoku/kvx-sudoku \
            usr/share/kvx-sudoku/NotesSudoku.txt "usr/share/kvx-sudoku/$(basename "${samples[0]}")" \
            "usr/share/applications/$id.desktop" "usr/share/icons/hicolor/128x128/apps/$id.png" \
            "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/metainfo/$id.metainfo.xml" \
            usr/share/man/man1/kvx-sudoku-solve.1.gz usr/share/man/man6/kvx-sudoku.6.gz \
            usr/share/doc/kvx-sudoku/copyright usr/share/doc/kvx-sudoku/changelog.gz; do
  grep -qx "$file" "$work/contents" || fail "the package holds no $file"
done
# The package's launcher, moved to /usr/games, still finds its program.
dpkg-deb -x "$deb" "$work/unpacked"
[[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$work/unpacked/usr/games/kvx-sudoku" --version) == "kvx-sudoku $version" ]] ||
  fail "the package's kvx-sudoku does not start its program"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for package in libc6 libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 fonts-freefont-ttf xdg-utils qt6-qpa-plugins; do
  grep -qxF "$package" <<<"$names" || fail "the package does not depend on $package: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
grep -E '^[EW]:' "$work/lintian.log" || true
echo "PASS"

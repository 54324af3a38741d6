#!/usr/bin/env bash
# install_test.sh: cmake --install puts the program, its launcher, the solver tool, the notes, the sample
# puzzles, the desktop entry and the icon in their places; the launcher fills a person's working folder once
# and never replaces a copy there. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
prefix=$work/prefix
for file in bin/kvx-sudoku bin/kvx-sudoku-solve libexec/kvx-sudoku/kvx-sudoku share/kvx-sudoku/NotesSudoku.txt \
            share/kvx-sudoku/NotesSudokuDIR.TXT share/applications/kvx-sudoku.desktop \
            share/icons/hicolor/scalable/apps/kvx-sudoku.svg share/icons/hicolor/128x128/apps/kvx-sudoku.png; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done
[[ -x $prefix/bin/kvx-sudoku && -x $prefix/libexec/kvx-sudoku/kvx-sudoku ]] || fail "the program is not executable"
samples=("$prefix"/share/kvx-sudoku/Sudoku*.txt)
[[ -f ${samples[0]} ]] || fail "no sample puzzle is installed"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/kvx-sudoku.desktop" || fail "the desktop entry is not valid"
else
  echo "desktop-file-validate is not installed: the desktop entry's check is skipped"
fi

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

# The installed solver tool solves an installed sample.
mkdir "$work/solve"
cp "${samples[0]}" "$work/solve/"
(cd "$work/solve" && "$prefix/bin/kvx-sudoku-solve" --json "$(basename "${samples[0]}")" >out.txt) ||
  { status=$?; [[ $status == 1 ]] || fail "the installed tool ended with $status"; }
grep -q '"file"' "$work/solve/out.txt" || fail "the installed tool printed nothing"
echo "PASS"

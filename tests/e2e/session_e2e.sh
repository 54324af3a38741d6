#!/usr/bin/env bash
# session_e2e.sh: one person's session with the built program under Xvfb, driven by clicks and key presses:
# the first run's welcome, digits marked right or wrong as they are keyed, Check Results and the right-hand
# grid's helpers, step mode, a sample puzzle chosen in the file selection window and finished by the search,
# its records opened in the editor, and a second run in the same folder that keeps the folder history.
# Usage: session_e2e.sh PROGRAM CLOSE_WINDOW SCREENSHOT_DIR DATA_DIR
set -euo pipefail

program=$1
close_window=$2
shots=$3
data=$4
readonly caption="KVX Sudoku 29MAR06"
readonly dir_caption="Sudoku Drive, Folder and Directory File Selection"
readonly puzzle=SudokuSampleSearch.txt

source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
e2e_begin xdotool import convert compare awk
mkdir -p "$shots"
rm -f "$shots"/session_e2e_*.png
# Fails the test; also from inside a command substitution, so it writes to standard error.
fail() {
  {
    echo "FAIL: $*"
    # The last screen looked at, for the one who reads the failure.
    if [[ -f ${screen:-} ]]; then
      cp "$screen" "$shots/session_e2e_failed.png" && echo "last screenshot: $shots/session_e2e_failed.png"
    fi
    for log in "$work"/*.log; do
      if [[ -f $log ]]; then sed "s/^/$(basename "$log" .log): /" "$log"; fi
    done
  } >&2
  exit 1
}

now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }
# Runs a check until it holds; after LIMIT seconds the test fails saying WHAT.
wait_until() {
  local what=$1 limit=$2
  shift 2
  local deadline=$(($(now_us) + limit * 1000000))
  until "$@"; do
    (($(now_us) < deadline)) || fail "$what (waited $limit s)"
    sleep 0.2
  done
}

# The working folder holds what the launcher puts there on first use: the notes and the sample puzzles.
run="$work/run"
mkdir "$run"
for file in "$data"/*; do
  if [[ -f $file ]]; then cp "$file" "$run/"; fi
done
[[ -f $run/$puzzle ]] || fail "no $puzzle in $data"
run_path=$(cd "$run" && pwd -P)

# The desktop's opener, replaced: each start leaves a file with its argument count and then its arguments.
calls="$work/editor-calls"
mkdir "$work/bin" "$calls"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
{ echo "\$#"; for argument in "\$@"; do echo "\$argument"; done; } >"$calls/.call.\$\$"
mv "$calls/.call.\$\$" "$calls/call.\$\$"
EOF
chmod +x "$work/bin/xdg-open"
editor_calls() { find "$calls" -name 'call.*' | wc -l; }


start_program() {
  (cd "$run" && PATH="$work/bin:$PATH" exec "$program") >"$work/$1.log" 2>&1 &
  app_pid=$!
}
# Asks the main window to close as a window manager would, and waits for the program to end with status 0.
close_program() {
  "$close_window" "$window" || fail "could not ask the main window to close"
  program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
  wait_until "the program still runs after its main window was closed" 10 program_ended
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [[ $status == 0 ]] || fail "the program ended with status $status"
}

# Windows are found by their titles; Xvfb runs no window manager, so nothing else decorates or moves them.
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
wait_window() {
  local id
  id=$(timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
  [[ -n $id ]] || fail "$3 (waited $2 s for a window titled $1)"
  echo "$id"
}
is_hidden() { [[ -z $(xdotool search --onlyvisible --name "$1" 2>/dev/null) ]]; }
# Every window of the program has a class, the history box's drop-down list included, which has no title.
visible_windows() { xdotool search --onlyvisible --class . 2>/dev/null || true; }
window_hidden() { ! visible_windows | grep -qx "$1"; }

on_screen() { shot "$screen" && "$@"; }
keep() { cp "$1" "$shots/session_e2e_$2.png"; }

# The inside of a control at left, top, width, height twips, INSET pixels in from its edges, as a crop.
inside() {
  echo "$(($(px "$3") - 2 * $5))x$(($(px "$4") - 2 * $5))+$(($(px "$1") + $5))+$(($(px "$2") + $5))"
}
signature() { convert "$1" -crop "$2" +repage -format '%#' info:; }
readonly cyan="0,255,255" yellow="255,255,0" green="0,255,0" red="255,0,0" blue="0,0,255"

# One class number per box of a grid (h1 or h3), 0 for a box that shows nothing. A digit drawn in a box of a
# grid looks the same pixel for pixel in every box of it, so equal classes mean equal digits. Only the green
# channel is read: on cyan, a blue given and a black entry look alike there.
box_classes() {
  convert "$1" -channel G -separate -depth 8 -compress none pgm:- | tr -s '[:space:]' '\n' | awk -v grid="$2" '
    function px(t) { return int((t + 7) / 15) }
    NR == 2 { width = $1 }
    NR == 5 {
      for (c = 0; c < 9; ++c) {
        left = grid == "h1" ? px(240 + 480 * c) + 3 : px(4800 + 600 * c) + 3
        wide = grid == "h1" ? 19 : 27
        for (x = left; x < left + wide; ++x) column[x] = c
        top = px(360 + 480 * c) + 3
        for (y = top; y < top + 19; ++y) row[y] = c
      }
    }
    NR >= 5 {
      i = NR - 5; x = i % width; y = int(i / width)
      if ((x in column) && (y in row)) {
        b = 9 * row[y] + column[x] + 1
        pixels[b] = pixels[b] "," $1
        if (!(b in low) || $1 < low[b]) low[b] = $1
        if (!(b in high) || $1 > high[b]) high[b] = $1
      }
    }
    END {
      for (b = 1; b <= 81; ++b) {
        if (low[b] == high[b]) { printf "0 "; continue }
        if (!(pixels[b] in class)) class[pixels[b]] = ++classes
        printf "%d ", class[pixels[b]]
      }
      print ""
    }'
}
# Whether two labellings of the 81 boxes say the same: where the first is not 0, a label on one side always
# goes with the same label on the other, both ways round.
agree() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    n = split(a, x, " "); split(b, y, " ")
    if (n != 81) exit 1
    for (i = 1; i <= n; ++i) {
      if (x[i] == 0) continue
      if (((x[i] in f) && f[x[i]] != y[i]) || ((y[i] in g) && g[y[i]] != x[i])) exit 1
      f[x[i]] = y[i]; g[y[i]] = x[i]
    }
  }'
}
# Whether the 81 labels are zero at exactly the boxes where the other 81 are.
same_blanks() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    n = split(a, x, " "); split(b, y, " ")
    for (i = 1; i <= n; ++i) if ((x[i] == 0) != (y[i] == 0)) exit 1
    exit n != 81
  }'
}
# Whether 81 labels fill a Sudoku grid: no 0, and nine different labels in every row, column and square.
full_grid() {
  awk -v a="$1" 'BEGIN {
    if (split(a, x, " ") != 81) exit 1
    for (i = 1; i <= 81; ++i) {
      if (x[i] == 0) exit 1
      r = int((i - 1) / 9); c = (i - 1) % 9; s = 3 * int(r / 3) + int(c / 3)
      if ((("r" r " " x[i]) in seen) || (("c" c " " x[i]) in seen) || (("s" s " " x[i]) in seen)) exit 1
      seen["r" r " " x[i]]; seen["c" c " " x[i]]; seen["s" s " " x[i]]
    }
  }'
}
# The 81 digits of nine grid lines of a file (lines FIRST to FIRST+8), a blank or 0 read as 0.
grid_digits() {
  sed -n "$2,$(($2 + 8))p" "$1" | tr -d '\r,' | awk '{
    line = substr($0 "         ", 1, 9)
    for (i = 1; i <= 9; ++i) { d = substr(line, i, 1); printf "%s ", (d ~ /[1-9]/ ? d : 0) }
  } END { print "" }'
}

# The text shown in a crop as a black and white picture of its ink, trimmed to the ink: the crop's top left
# pixel is taken as its back colour and a pixel is ink where it lies at least half way to the text colour, so
# the same text gives the same picture on any back colour and in any text colour.
text_mask() {
  local back
  back=$(convert "$1" -crop "$2" +repage -format '%[pixel:p{0,0}]' info:)
  convert "$1" -crop "$2" +repage \( +clone -fill "$back" -colorize 100 \) -compose difference -composite \
    -colorspace gray -auto-level -threshold 50% -trim +repage "$3"
}
# How many pixels two text masks differ by, on a canvas that holds both.
text_distance() {
  local w h
  w=$(convert "$1" "$2" -format '%w\n' info: | sort -n | tail -n1)
  h=$(convert "$1" "$2" -format '%h\n' info: | sort -n | tail -n1)
  convert "$1" -background black -gravity northwest -extent "${w}x${h}" "$work/ta.png"
  convert "$2" -background black -gravity northwest -extent "${w}x${h}" "$work/tb.png"
  compare -metric AE "$work/ta.png" "$work/tb.png" null: 2>&1 | awk '{ print int($1) }' || true
}
ink() { convert "$1" -format '%[fx:int(mean * w * h + 0.5)]' info:; }
# Two renderings of one text on different back colours differ by a few edge pixels, under a tenth of the ink
# as measured; different names differ by a third or more. A fifth of the ink divides the two.
same_text() { (($(text_distance "$1" "$2") * 5 <= $(ink "$2"))); }
# The rows of text in a crop of a list, as "top bottom" pixel rows of the crop: a pixel row holds text where
# it strays from its own leftmost pixel, the back colour of the item it crosses.
text_rows() {
  convert "$1" -crop "$2" +repage -colorspace gray -depth 8 -compress none pgm:- | tr -s '[:space:]' '\n' | awk '
    NR == 2 { width = $1 }
    NR >= 5 {
      i = NR - 5; x = i % width; y = int(i / width)
      if (x == 0) back[y] = $1
      else if ($1 - back[y] > 60 || back[y] - $1 > 60) ink[y] = 1
      last = y
    }
    END {
      top = -1
      for (y = 0; y <= last + 1; ++y) {
        if ((y in ink) && top < 0) top = y
        if (!(y in ink) && top >= 0) { print top, y - 1; top = -1 }
      }
    }'
}

# A first run in a fresh folder: the welcome comes before the main window, and start-up has made its files.
start_program program
welcome=$(wait_window '^Sudoku$' 30 "no welcome message on the first run")
import -window "$welcome" "$work/welcome.png"
keep "$work/welcome.png" 01_welcome
xdotool windowfocus --sync "$welcome" key Return || fail "could not answer the welcome message"
for file in SudokuClear.sys SudokuSettings.sys SudokuHistory.sys; do
  [[ -f $run/$file ]] || fail "the first run did not write $file"
done
# The first run's history is the one drive root, which this host's root stands for.
[[ $(tr -d '\r' <"$run/SudokuHistory.sys") == / ]] ||
  fail "the first run's SudokuHistory.sys holds $(cat -A "$run/SudokuHistory.sys"), not the root alone"
window=$(wait_window "^${caption}\$" 30 "no main window after the welcome")
echo "main window $window on $DISPLAY"
park

# Key Press ? ticked, each digit keyed into a blank box is marked: green for its answer, red for the others.
shot "$work/start.png"
start_classes=$(box_classes "$work/start.png" h1)
blank=0
for b in $(seq 81); do
  class=$(cut -d' ' -f"$b" <<<"$start_classes")
  if [[ $class == 0 ]]; then
    blank=$b
    break
  fi
done
[[ $blank -gt 0 ]] || fail "the first game shows no blank box"
echo "blank box $blank"
check1=$(inside 9360 5400 735 615 2)
tick_before=$(signature "$work/start.png" "$check1")
click_twips 9360 5400 735 615 # "Key Press ?"
park
ticked() { [[ $(signature "$screen" "$check1") != "$tick_before" ]]; }
wait_until "Key Press ? did not change when it was clicked" 10 on_screen ticked

r=$(((blank - 1) / 9))
c=$(((blank - 1) % 9))
select_blank() {
  click_twips $((240 + 480 * c)) $((360 + 480 * r)) 375 375
  park
  box_yellow() { [[ $(corner "$screen" "$(h1_area "$blank")") == "$yellow" ]]; }
  wait_until "the clicked box $blank did not turn yellow" 10 on_screen box_yellow
}
marked() {
  local colour
  colour=$(corner "$screen" "$(h1_area "$blank")")
  [[ $colour == "$red" || $colour == "$green" ]]
}
right=0
wrong_kept=0
for d in $(seq 9); do
  select_blank
  xdotool key "$d"
  wait_until "digit $d keyed into box $blank turned it neither green nor red" 10 on_screen marked
  if [[ $(corner "$screen" "$(h1_area "$blank")") == "$green" ]]; then
    [[ $right == 0 ]] || fail "both $right and $d were marked right in box $blank"
    right=$d
    [[ $(channel_min "$screen" "$(h1_area "$blank")" G) -lt 35 ]] || fail "box $blank shows no digit on green"
  else
    [[ $(channel_min "$screen" "$(h1_area "$blank")" R) -lt 35 ]] || fail "box $blank shows no digit on red"
    if [[ $wrong_kept == 0 ]]; then
      keep "$screen" 02_wrong_digit
      wrong_kept=1
    fi
  fi
done
[[ $right -gt 0 ]] || fail "none of the digits 1 to 9 was marked right in box $blank"
echo "digit $right is right in box $blank"
select_blank
xdotool key "$right"
box_green() { [[ $(corner "$screen" "$(h1_area "$blank")") == "$green" ]]; }
wait_until "the right digit $right keyed again did not turn box $blank green" 10 on_screen box_green
keep "$screen" 03_right_digit

# Check Results flags every other blank box in blue and, with nothing wrong, says "Correct Except Blanks".
label12=$(inside 960 4800 3495 375 3)
click_twips 240 5400 735 615 # " Check Results"
park
label_shown() { [[ $(corner "$screen" "$label12") == "$green" ]]; }
wait_until "Check Results showed no label in the label's place" 10 on_screen label_shown
for b in $(seq 81); do
  class=$(cut -d' ' -f"$b" <<<"$start_classes")
  colour=$(corner "$screen" "$(h1_area "$b")")
  if [[ $b == "$blank" ]]; then
    [[ $colour == "$green" ]] || fail "Check Results changed the right box $blank to $colour"
  elif [[ $class == 0 ]]; then
    [[ $colour == "$blue" ]] || fail "Check Results left blank box $b $colour, not blue"
  else
    [[ $colour == "$cyan" ]] || fail "Check Results painted given box $b $colour"
  fi
done
# Red text on the label's green. "Correct Except Blanks" measured 191 pixels of ink across; "ALL CORRECT",
# the other caption shown in this place, has about half its letters.
ink=$(convert "$screen" -crop "$label12" +repage -fx 'r > 0.5 && g < 0.5 ? 1 : 0' -trim -format '%w' info:)
[[ $ink -gt 160 ]] || fail "the label after Check Results is $ink pixels wide, not \"Correct Except Blanks\""
keep "$screen" 04_check_results

click_twips 2760 5400 735 615 # "Show Choices"
park
# The boxes blank at the start, but for the one now right, have choices; every filled box has none.
open_boxes=$(awk -v a="$start_classes" -v keyed="$blank" 'BEGIN {
  split(a, x, " "); for (i = 1; i <= 81; ++i) printf "%d ", (x[i] == 0 && i != keyed); print "" }')
choices_shown() { same_blanks "$(box_classes "$screen" h3)" "$open_boxes"; }
wait_until "Show Choices did not show choices in exactly the blank boxes" 10 on_screen choices_shown
keep "$screen" 05_choices

click_twips 2760 6120 735 615 # " Hide Extras"
park
extras_hidden() {
  [[ $(box_classes "$screen" h3) =~ ^(0 ){81}$ ]] || return 1
  local b
  for b in $(seq 81); do
    [[ $(corner "$screen" "$(h1_area "$b")") == "$cyan" ]] || return 1
  done
}
wait_until "Hide Extras left the right-hand grid filled or a puzzle box coloured" 10 on_screen extras_hidden
keep "$screen" 06_extras_hidden

click_twips 1080 6120 735 615 # "Show Answers"
park
answers_shown() { ! [[ " $(box_classes "$screen" h3)" =~ " 0 " ]]; }
wait_until "Show Answers left right-hand boxes empty" 10 on_screen answers_shown
keep "$screen" 07_answers
answer_classes=$(box_classes "$screen" h3)
entry_classes=$(box_classes "$screen" h1)
full_grid "$answer_classes" || fail "the answers shown are not nine digits each once in every row, column and square"
agree "$entry_classes" "$answer_classes" ||
  fail "the answers shown differ from the given digits or from the digit $right marked right in box $blank"

# Step mode: Solve It pauses after each placement; Step goes on to the next; Set New Game ends the solve.
trackit=$(inside 840 0 8415 255 0)
label7=$(inside 4440 5880 735 615 3)
label8=$(inside 5160 5520 255 255 0)
# Buttons are checked at a corner of their inside, clear of the caption and of the focus frame.
stepit=$(inside 4440 5400 735 495 3)
stepmode=$(inside 5400 5400 855 495 3)
showboxnos=$(inside 1920 5400 735 615 3)
command1=$(inside 7200 5400 975 615 3)
click_twips 5400 5400 855 495 # "Start Step Mode"
park
in_step_mode() {
  [[ $(corner "$screen" "$stepmode") == "$yellow" && $(corner "$screen" "$stepit") == "$green" &&
    $(corner "$screen" "$trackit") == "$cyan" ]]
}
wait_until "Start Step Mode did not turn yellow and show Step and the explanation line" 10 on_screen in_step_mode
keep "$screen" 08_step_mode
[[ $(colours "$screen" "$trackit") == 1 ]] || fail "the explanation line is not empty before the solve"

click_twips 1080 5400 735 615 # "Solve It"
park
paused() {
  [[ $(corner "$screen" "$label7") == "$yellow" && $(colours "$screen" "$trackit") -gt 1 &&
    $(colours "$screen" "$label8") -gt 1 ]]
}
wait_until "Solve It in step mode showed no pause (\"Press Step to continue\", the explanation, the count)" \
  10 on_screen paused
keep "$screen" 09_step_pause
[[ $(corner "$screen" "$showboxnos") != "$green" ]] || fail "Show Box Nos stays shown while the solve runs"
[[ $(corner "$screen" "$command1") != "$red" ]] || fail "Set New Game stays shown while the solve runs"
placed=0
for b in $(seq 81); do
  if [[ $(corner "$screen" "$(h1_area "$b")") == "$yellow" ]]; then placed=$b; fi
done
[[ $placed -gt 0 ]] || fail "the step pause shows no yellow box for its placement"
for step in 1 2 3; do
  track_before=$(signature "$screen" "$trackit")
  count_before=$(signature "$screen" "$label8")
  click_twips 4440 5400 735 495 # "Step"
  park
  stepped() {
    paused && [[ $(signature "$screen" "$trackit") != "$track_before" &&
      $(signature "$screen" "$label8") != "$count_before" ]]
  }
  wait_until "Step $step did not bring a new explanation and count at the next pause" 10 on_screen stepped
done
keep "$screen" 10_step_later

# Set New Game is hidden while the solve runs; selecting a box brings it back, as it would for a person.
select_blank
set_new_game_shown() { [[ $(corner "$screen" "$command1") == "$red" ]]; }
wait_until "selecting a box during the pause did not bring Set New Game back" 10 on_screen set_new_game_shown
# The puzzle grid inside its frame lines (twips 180 to 4500 across, 300 to 4620 down) in the green channel:
# the digits only, whatever the boxes' colours between cyan and yellow.
left_grid() { convert "$1" -crop 292x292+11+19 +repage -channel G -separate -format '%#' info:; }
click_twips 7200 5400 975 615 # "Set New Game"
park
new_game() {
  [[ $(corner "$screen" "$showboxnos") == "$green" && $(corner "$screen" "$stepmode") == "$green" &&
    $(corner "$screen" "$label7") != "$yellow" && $(corner "$screen" "$stepit") != "$green" ]]
}
wait_until "Set New Game during the pause did not end step mode and bring Show Box Nos back" 10 on_screen new_game
keep "$screen" 11_new_game
[[ $(left_grid "$screen") != $(left_grid "$work/start.png") ]] || fail "Set New Game dealt the first game again"
[[ $(corner "$screen" "$trackit") != "$cyan" ]] || fail "the explanation line stays shown after step mode ended"

# DIR: the file selection window lists the Sudoku*.txt files; a double-click loads one, and Solve It
# finishes it by the search, with the grid copy and summary questions answered Yes.
listed_names() { (cd "$run" && find . -maxdepth 1 -type f -name 'Sudoku*.txt' -printf '%f\n' | LC_ALL=C sort -V); }
selected_before=$(signature "$screen" "$(inside 6960 4680 3135 615 0)")
click_twips 240 6120 735 615 # "DIR"
park
fw=$(wait_window "^${dir_caption}\$" 20 "DIR did not open the file selection window")
# The file list's inside, away from its frame.
file_list=$(inside 3360 840 2415 4575 2)
text1=$(inside 120 3840 3135 285 2)
label2=$(inside 120 4200 3135 255 0)
dir_shot="$work/dir.png"
names=$(listed_names)
count=$(wc -l <<<"$names")
rows_listed() { import -window "$fw" "$dir_shot" && [[ $(text_rows "$dir_shot" "$file_list" | wc -l) == "$count" ]]; }
wait_until "the file list does not show the $count Sudoku*.txt files of the folder" 10 rows_listed
keep "$dir_shot" 12_file_window
row=$(grep -nx "$puzzle" <<<"$names" | cut -d: -f1)
read -r top bottom < <(text_rows "$dir_shot" "$file_list" | sed -n "${row}p")
list_x=${file_list#*+}
list_y=${list_x#*+}
list_x=${list_x%+*}
row_x=$((list_x + 30))
row_y=$((list_y + (top + bottom) / 2))
echo "$puzzle is row $row of the file list, at y $row_y"
for n in $(seq "$count"); do
  read -r t b < <(text_rows "$dir_shot" "$file_list" | sed -n "${n}p")
  text_mask "$dir_shot" "${file_list%%x*}x$((b - t + 1))+$list_x+$((list_y + t))" "$work/row$n.png"
done
label2_before=$(signature "$dir_shot" "$label2")
park_dir() { xdotool mousemove --window "$fw" 200 227; }
xdotool mousemove --window "$fw" "$row_x" "$row_y" click 1
park_dir
# Text1 shows the name of the file clicked: its text is the same picture as that row's and no other's.
clicked_shown() {
  import -window "$fw" "$dir_shot" || return 1
  [[ $(signature "$dir_shot" "$label2") != "$label2_before" ]] || return 1
  [[ $(colours "$dir_shot" "$text1") -gt 1 ]] || return 1
  text_mask "$dir_shot" "$text1" "$work/text1.png" || return 1
  local n best=0 best_distance=1000000 d
  for n in $(seq "$count"); do
    d=$(text_distance "$work/text1.png" "$work/row$n.png")
    if [[ $d -lt $best_distance ]]; then
      best=$n
      best_distance=$d
    fi
  done
  text1_distance=$best_distance
  [[ $best == "$row" ]] && same_text "$work/text1.png" "$work/row$row.png"
}
wait_until "a click on row $row did not show $puzzle's name in the Text1 box and its details" 10 clicked_shown
keep "$dir_shot" 13_file_clicked
echo "Text1 reads as row $row, $text1_distance pixels apart of $(ink "$work/row$row.png")"

xdotool mousemove --window "$fw" "$row_x" "$row_y" click --repeat 2 --delay 100 1
park
dir_gone() { window_hidden "$fw"; }
wait_until "the file selection window stays open after the double-click on $puzzle" 10 dir_gone
file_digits=$(grid_digits "$run/$puzzle" 1)
loaded() {
  local classes
  classes=$(box_classes "$screen" h1)
  same_blanks "$classes" "$file_digits" && agree "$classes" "$file_digits" &&
    [[ $(signature "$screen" "$(inside 6960 4680 3135 615 0)") != "$selected_before" ]]
}
wait_until "the board does not show $puzzle's digits, or the file name label did not change" 10 on_screen loaded
keep "$screen" 14_loaded
grep -qx "$run_path" <(tr -d '\r' <"$run/SudokuHistory.sys") ||
  fail "SudokuHistory.sys does not hold the folder $run_path after the double-click: $(cat "$run/SudokuHistory.sys")"

click_twips 1080 5400 735 615 # "Solve It"
park
question=$(wait_window '^Sudoku$' 20 "Solve It on $puzzle asked nothing")
# Three two-choice boxes are eight perms, too few for a question before the search: the records are written
# by the time the first question comes, and that question is the grid copy.
[[ -s $run/PermsSudoku.txt ]] || fail "the first question came before the search wrote PermsSudoku.txt"
copy="$run/${puzzle%.txt}[2].txt"
[[ ! -e $copy ]] || fail "the grid copy was written before its question was answered"
import -window "$question" "$work/question.png"
keep "$work/question.png" 15_copy_question
xdotool windowfocus --sync "$question" key Return || fail "could not answer the grid copy question"
copy_written() { window_hidden "$question" && [[ -s $copy ]]; }
wait_until "Yes to the first question wrote no $(basename "$copy")" 10 copy_written
question=$(wait_window '^Sudoku$' 20 "no summary question after the grid copy")
[[ ! -e $run/PermOptions.txt ]] || fail "PermOptions.txt was written before the summary question was answered"
import -window "$question" "$work/question.png"
keep "$work/question.png" 16_summary_question
xdotool windowfocus --sync "$question" key Return || fail "could not answer the summary question"
summary_written() { window_hidden "$question" && [[ -s $run/PermOptions.txt ]]; }
wait_until "Yes to the summary question wrote no PermOptions.txt" 10 summary_written
label6=$(inside 4800 4800 1815 375 3)
all_done() {
  is_hidden '^Sudoku$' && [[ $(corner "$screen" "$label6") == "$green" ]] &&
    ! [[ " $(box_classes "$screen" h1)" =~ " 0 " ]]
}
wait_until "Solve It on $puzzle did not end with \"ALL DONE!\" and a full grid, with no message left" \
  10 on_screen all_done
keep "$screen" 17_all_done
for file in PermsSudoku.txt SudokuStatus.txt PermOptions.txt "Perm$puzzle" "$(basename "$copy")" "Answers$puzzle"; do
  [[ -s $run/$file ]] || fail "the solve of $puzzle left no $file"
done
# The answers file: the puzzle's nine lines, then a full grid that keeps every given and is the one shown.
[[ $(head -n9 "$run/Answers$puzzle" | tr -d '\r') == $(head -n9 "$run/$puzzle" | tr -d '\r') ]] ||
  fail "Answers$puzzle does not begin with the puzzle's nine lines"
solution=$(grid_digits "$run/Answers$puzzle" 10)
full_grid "$solution" || fail "Answers$puzzle holds no full grid: $solution"
awk -v a="$file_digits" -v b="$solution" 'BEGIN {
  split(a, x, " "); split(b, y, " "); for (i = 1; i <= 81; ++i) if (x[i] != 0 && x[i] != y[i]) exit 1 }' ||
  fail "the solution in Answers$puzzle changes a given digit"
agree "$(box_classes "$screen" h1)" "$solution" || fail "the grid shown differs from the solution in Answers$puzzle"
# The grid copy and SudokuStatus.txt both hold the grid at the stall, which keeps the givens and the solution.
stall=$(grid_digits "$run/SudokuStatus.txt" 1)
[[ $(grid_digits "$copy" 1) == "$stall" ]] || fail "$(basename "$copy") and SudokuStatus.txt hold different grids"
awk -v a="$stall" -v g="$file_digits" -v s="$solution" 'BEGIN {
  split(a, x, " "); split(g, y, " "); split(s, z, " ")
  for (i = 1; i <= 81; ++i) if ((y[i] != 0 && x[i] != y[i]) || (x[i] != 0 && x[i] != z[i])) exit 1 }' ||
  fail "the grid at the stall loses a given or a digit of the solution"
# The records name the puzzle and hold three box pairs; each pair is a box blank at the stall whose two choices
# include its solution digit; one perm is the possible solution, and the summary names it.
records=$(tr -d '\r' <"$run/PermsSudoku.txt")
[[ $(head -n1 <<<"$records") == "Records for $puzzle "* ]] || fail "PermsSudoku.txt names another puzzle"
pairs=$(grep -E '^[0-9]{2}   [1-9]{2}$' <<<"$records")
[[ $(wc -l <<<"$pairs") == 3 ]] || fail "PermsSudoku.txt does not list three box pairs: $pairs"
while read -r box choices; do
  box=$((10#$box))
  [[ $(cut -d' ' -f"$box" <<<"$stall") == 0 ]] || fail "box pair $box is not blank at the stall"
  [[ $choices == *"$(cut -d' ' -f"$box" <<<"$solution")"* ]] ||
    fail "box pair $box offers $choices, without its solution digit"
done <<<"$pairs"
[[ $(tr -d '\r' <"$run/Perm$puzzle") == "$pairs" ]] || fail "Perm$puzzle does not hold the three box pairs"
solved=$(grep -E '^##\*\*[0-9]+' <<<"$records" | cut -c5- | cut -f1)
[[ $(wc -w <<<"$solved") == 1 ]] || fail "PermsSudoku.txt does not record exactly one possible solution: $records"
[[ $(head -n1 "$run/PermOptions.txt" | tr -d '\r') == "Perms possible options for $puzzle" ]] ||
  fail "PermOptions.txt does not name $puzzle"
grep -qx "Perm $solved" <(tr -d '\r' <"$run/PermOptions.txt") || fail "PermOptions.txt does not name perm $solved"

# Show Records opens PermsSudoku.txt of the working folder in the editor, given as its one argument.
click_twips 3600 6120 735 615 # "Show Records"
park
editor_started() { [[ $(editor_calls) -ge 1 ]]; }
wait_until "Show Records did not start the editor" 10 editor_started
call=$(cat "$calls"/call.*)
[[ $call == "1"$'\n'"$run_path/PermsSudoku.txt" ]] ||
  fail "Show Records started the editor with: $(tr '\n' '|' <<<"$call") (count, then arguments)"
shot "$screen"
keep "$screen" 18_show_records

# DIR and EXIT, the window closed: the program ends well, and starts again in the same folder with no welcome
# and the folder in its history.
click_twips 240 6120 735 615 # "DIR"
park
fw=$(wait_window "^${dir_caption}\$" 20 "DIR did not open the file selection window again")
import -window "$fw" "$dir_shot"
keep "$dir_shot" 19_file_window
click_in "$fw" 2760 2520 495 495 # "EXIT"
park
wait_until "EXIT did not close the file selection window" 10 dir_gone
close_program
[[ $(editor_calls) == 1 ]] || fail "the editor was started $(editor_calls) times, not once"
history=$(tr -d '\r' <"$run/SudokuHistory.sys")
grep -qx "$run_path" <<<"$history" || fail "EXIT did not keep $run_path in SudokuHistory.sys: $history"
cp "$run/SudokuClear.sys" "$work/clear.sys"

start_program program2
main_or_message() { [[ -n $(find_window "^${caption}\$") || -n $(find_window '^Sudoku$') ]]; }
wait_until "the second run showed no window" 30 main_or_message
[[ -z $(find_window '^Sudoku$') ]] || fail "the second run showed a message titled Sudoku"
window=$(find_window "^${caption}\$")
park
shot "$screen"
keep "$screen" 20_second_run
# The program's random sequence is never seeded: every run deals the same first game, as the README says.
[[ $(left_grid "$screen") == $(left_grid "$work/start.png") ]] || fail "the second run dealt another first game"
# The welcome comes before the main window appears, so by now it would be showing.
is_hidden '^Sudoku$' || fail "a message titled Sudoku showed on the second run"
cmp -s "$run/SudokuClear.sys" "$work/clear.sys" || fail "the second run wrote SudokuClear.sys again"

click_twips 240 6120 735 615 # "DIR"
park
fw=$(wait_window "^${dir_caption}\$" 20 "DIR did not open the file selection window on the second run")
# The folder list's first row names the folder shown, the working folder; it is read off as a picture of
# its text to compare with the history box's items (the history box's own text has a blinking cursor).
folder_list=$(inside 120 1200 2535 2565 2)
import -window "$fw" "$dir_shot"
read -r t b < <(text_rows "$dir_shot" "$folder_list" | head -n1)
folder_x=${folder_list#*+}
folder_y=${folder_x#*+}
folder_x=${folder_x%+*}
text_mask "$dir_shot" "${folder_list%%x*}x$((b - t + 1))+$folder_x+$((folder_y + t))" "$work/folder.png"
# The history box's drop-down button is at its right end.
xdotool mousemove --window "$fw" $(($(px $((720 + 5055))) - 8)) "$(px $((120 + 315 / 2)))" click 1
# The list is the one new window as wide as the box (a tool tip would be another, narrower one).
popup=""
popup_open() {
  local id
  for id in $(visible_windows | grep -vx -e "$window" -e "$fw"); do
    if [[ $(xdotool getwindowgeometry "$id" | awk '/Geometry/ { print $2 }') == "$(px 5055)x"* ]]; then
      popup=$id
      return 0
    fi
  done
  return 1
}
wait_until "the history box did not open its list" 10 popup_open
xdotool mousemove --window "$popup" 5 1
import -window "$popup" "$work/popup.png"
import -window root "$work/root.png"
read -r fx fy < <(xdotool getwindowgeometry "$fw" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
convert "$work/root.png" -crop "420x480+$((fx - 10))+$((fy - 10))" +repage "$work/history.png"
keep "$work/history.png" 21_history
# Its items, inside its one-pixel frame and clear of the highlight's edge.
popup_w=$(($(convert "$work/popup.png" -format '%w' info:) - 4))
popup_rows=$(text_rows "$work/popup.png" "${popup_w}x$(($(convert "$work/popup.png" -format '%h' info:) - 2))+2+1")
lines=$(grep -c . <<<"$history")
[[ $(grep -c . <<<"$popup_rows") == "$lines" ]] ||
  fail "the history box lists $(grep -c . <<<"$popup_rows") folders, SudokuHistory.sys $lines"
# One of the history box's items reads as the working folder.
folder_row=0
n=0
while read -r t b; do
  n=$((n + 1))
  text_mask "$work/popup.png" "${popup_w}x$((b - t + 1))+2+$((t + 1))" "$work/item.png"
  if same_text "$work/item.png" "$work/folder.png"; then
    echo "history item $n reads as the working folder, $(text_distance "$work/item.png" "$work/folder.png")" \
      "pixels apart of $(ink "$work/folder.png")"
    folder_row=$n
    item_y=$(((t + b) / 2 + 1))
  fi
done <<<"$popup_rows"
[[ $folder_row -gt 0 ]] || fail "no item of the history box reads as the working folder $run_path"
# Choosing that folder shows it and its files again, the grid copy and SudokuStatus.txt among them now.
folder_before=$(signature "$dir_shot" "$folder_list")
xdotool mousemove --window "$popup" 30 "$item_y" click 1
park_dir
popup_closed() { window_hidden "$popup"; }
wait_until "choosing the folder in the history box did not close its list" 10 popup_closed
count=$(listed_names | wc -l)
wait_until "the file list does not show the $count Sudoku*.txt files after the folder was chosen" 10 rows_listed
[[ $(signature "$dir_shot" "$folder_list") == "$folder_before" ]] ||
  fail "choosing the working folder in the history box changed the folder list"
keep "$dir_shot" 22_history_chosen
click_in "$fw" 2760 2520 495 495 # "EXIT"
park
wait_until "EXIT did not close the file selection window on the second run" 10 dir_gone
close_program
grep -qx "$run_path" <(tr -d '\r' <"$run/SudokuHistory.sys") || fail "the second run lost $run_path from the history"
echo "PASS: screenshots in $shots/session_e2e_*.png"

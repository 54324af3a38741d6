# screen.sh: what the end-to-end tests read off the main window, sourced by each: the display they run on,
# twips to pixels, a control's centre clicked, a screenshot, the crop of a puzzle box or a choices box, and the
# colours in a crop. The window to use is in $window.

# The set-up every end-to-end test begins with: the tools it needs besides Xvfb (without one it is skipped,
# status 77), a scratch folder $work (its $screen the screenshot the checks look at) that goes at the end with the program ($app_pid, when started) and Xvfb
# stopped, the program's own settings folder ($XDG_CONFIG_HOME) inside it, and Xvfb started on a display of its
# own. fail() says why a test failed, with the program's log; a test may define its own after this.
e2e_begin() {
  local tool
  for tool in Xvfb "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
  work=$(mktemp -d)
  screen="$work/screen.png"
  # None of the zoom of the person running the tests is read, and none written.
  export XDG_CONFIG_HOME="$work/config"
  xvfb_pid=""
  app_pid=""
  trap e2e_end EXIT
  start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
}
e2e_end() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
# Asks window $1 to close as its title bar's button does, and fails unless the program then ends with status
# 0 within ten seconds.
close_and_end() {
  "$close_window" "$1" || fail "could not ask the window to close"
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then fail "the program still runs after its window closed"; fi
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [[ $status == 0 ]] || fail "the program ended with status $status"
}
fail() {
  echo "FAIL: $*"
  if [[ -f $work/program.log ]]; then sed 's/^/program: /' "$work/program.log"; fi
  exit 1
}

# Starts Xvfb on a display it picks itself (its pid in xvfb_pid), writing the display's number and its log
# into folder $1, and points the programs started after at it. Fails when Xvfb has not started in ten seconds.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $1/display ]] && break
    sleep 0.1
  done
  [[ -s $1/display ]] || return 1
  DISPLAY=":$(head -n1 "$1/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}

px() { echo $((($1 + 7) / 15)); }
# The centre of a control placed at left, top, width, height twips, clicked in window W.
click_in() {
  xdotool mousemove --window "$1" "$(px $(($2 + $4 / 2)))" "$(px $(($3 + $5 / 2)))" click 1
}
click_twips() { click_in "$window" "$@"; }
shot() { import -window "$window" "$1"; }
# After a click the pointer rests where no control is, so that no tool tip lies over what is checked next;
# it stays inside the main window, where key presses go while no window manager gives the focus. The place
# is the plain gap between the two grids (twips 4500 to 4740 across), a third of the way down.
park() { xdotool mousemove --window "$window" 308 133; }
# Waits up to about ten seconds for the screen to satisfy a check, taking a new screenshot into $screen each
# try; on failure the last one is kept as $failed_shot, where a test names one.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 40); do
    shot "$screen"
    if "$@"; then return 0; fi
    sleep 0.25
  done
  if [[ -n ${failed_shot:-} ]]; then cp "$screen" "$failed_shot"; fi
  fail "$what"
}
# Puzzle box b's inside (its 1-pixel rim left out) and the right-hand box b's, as crop geometries.
h1_area() {
  local r=$((($1 - 1) / 9)) c=$((($1 - 1) % 9))
  echo "19x19+$(($(px $((240 + 480 * c))) + 3))+$(($(px $((360 + 480 * r))) + 3))"
}
h3_area() {
  local r=$((($1 - 1) / 9)) c=$((($1 - 1) % 9))
  echo "27x19+$(($(px $((4800 + 600 * c))) + 3))+$(($(px $((360 + 480 * r))) + 3))"
}
# The number of colours in a crop of a screenshot, the lowest level of a channel there (0 to 100), and the
# colour of the crop's top left pixel as "r,g,b".
colours() { convert "$1" -crop "$2" +repage -format '%k' info:; }
channel_min() { convert "$1" -crop "$2" +repage -channel "$3" -separate -format '%[fx:int(100*minima)]' info:; }
corner() {
  local x=${2#*+}
  local y=${x#*+}
  x=${x%+*}
  convert "$1" -format "%[fx:int(255*p{$x,$y}.r+0.5)],%[fx:int(255*p{$x,$y}.g+0.5)],%[fx:int(255*p{$x,$y}.b+0.5)]" info:
}

#!/usr/bin/env bash
# screens-e2e.sh: the bar's place on the X server's monitors, its reserved space and its stacking, with the
# real MastlineBeta on the running X server (see with-xvfb), driven with xdotool and xrandr.
# Usage: screens-e2e.sh MASTLINEBETA ART-DIR SCREENSHOT-DIR MODE
#   MOVED     a bar moved by another program is dragged from where it is
#   COVERED   with no window manager a window mapped over the bar goes below it
#   MONITORS  two monitors: the primary on the right, on the left, --monitor, an unknown name (2048 x 768)
#   CHANGE    the screen shrinks and a monitor goes while the bar runs (1600 x 1200)
#   GONE      the bar's monitor goes away and comes back as RandR monitors, xrandr --delmonitor and
#             --setmonitor, as a desktop defines them (2048 x 768)
#   STRUT     the reserved space through xprop, after a drag, and --no-reserve
#   WORKAREA  the work area under openbox and xfwm4
set -euo pipefail
program="$1"
art="$2"
shots="$3"
mode="$4"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame "screens-e2e $mode"
others=()
e2e_cleanup() { for other in "${others[@]}"; do end_group "$other"; done; }

# A bar of four buttons without icons: 7 x 64 = 448 pixels tall.
settings() {
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' Flat '*NUMENTRIES*' 4 '*STARTUPSTATE*' "$1" '*YOURIQ*' 0 '*Begin*' \
    1 One '' '' 2 Two '' '' 3 Three '' '' 4 Four '' '' >"$work/mastline.ini"
}

start_bar() {
  (cd "$work" && exec "$program" "$@" >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
}

# place_is WINDOW X Y: the window's top left corner is at X, Y.
place_is() {
  local x y
  read -r x y _ _ < <(geometry "$1")
  [ "$x $y" = "$2 $3" ]
}

# wait_place WINDOW X Y: waits until the window is at X, Y; prints where it is when it does not get there.
wait_place() {
  wait_for 5 place_is "$@" && return 0
  geometry "$1"
  return 1
}

# bar_at X Y: the bar's window, whichever it is now, is at X, Y.
bar_at() { place_is "$(visible_window Form1)" "$1" "$2"; }

# strut WINDOW: the window's _NET_WM_STRUT_PARTIAL as "a, b, ...", or "none".
strut() {
  local value
  value="$(xprop -id "$1" _NET_WM_STRUT_PARTIAL)"
  case "$value" in *"= "*) echo "${value#*= }" ;; *) echo none ;; esac
}
strut_is() { [ "$(strut "$1")" = "$2" ]; }

# workarea: the first desktop's _NET_WORKAREA as "x, y, width, height".
workarea() { xprop -root _NET_WORKAREA | sed 's/.*= //' | cut -d, -f1-4; }
workarea_is() { [ "$(workarea)" = "$1" ]; }
# right_edge_is WINDOW X: the window's frame ends at X (x + width, its client measured by xwininfo).
right_edge_is() {
  local x width
  read -r x _ width _ < <(geometry "$1")
  [ $((x + width)) -le "$2" ] && [ $((x + width)) -ge $(($2 - 16)) ]
}

moved() {
  settings 0
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped"
  settle # its start is over: nothing of it places the bar again after the move
  step "another program moves the bar to top 300"
  xdotool windowmove --sync "$bar" 960 300
  wait_top "$bar" 300 >/dev/null || fail "xdotool did not move the bar"
  settle # the bar has seen where it now is before the logo is pressed
  step "a drag of the logo 10 pixels down takes it to 310, not to 10"
  press_at 992 332
  xdotool mousemove --sync 992 337
  xdotool mousemove --sync 992 342
  xdotool mouseup 1
  top="$(wait_top "$bar" 310)" || fail "the bar's top is $top after the drag, not 310"
}

covered() {
  settings 0
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped"
  step "with no window manager, a window mapped over the bar's column"
  xmessage -geometry 400x500+700+0 'over the bar' &
  others+=($!)
  wait_for 10 sh -c 'xdotool search --onlyvisible --name "^xmessage$" | grep -q .' || fail "the cover never showed"
  settle
  step "the bar's column shows the bar's own pixels, the logo at its top"
  wait_picture "$shots/screens-covered.png" 960 0 "$art/form1buttons/01.png" ||
    fail "the covering window hides the logo (see $shots/screens-covered.png)"
}

# Two monitors side by side, the primary on the right, and the bar started on them.
start_on_two_monitors() {
  settings 0
  step "two monitors side by side, the primary on the right: the bar at its right edge, x 1984"
  xrandr --setmonitor L 1024/271x768/203+0+0 none >/dev/null
  xrandr --setmonitor '*R' 1024/271x768/203+1024+0 screen >/dev/null
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped"
}

monitors() {
  start_on_two_monitors
  wait_place "$bar" 1984 0 >/dev/null || fail "the bar is at $(geometry "$bar"), not at 1984, 0"
  stop_bar

  step "--monitor L puts it at the right edge of the left monitor, x 960"
  start_bar --monitor L
  bar="$(bar_window)" || fail "the bar window was not mapped"
  wait_place "$bar" 960 0 >/dev/null || fail "with --monitor L the bar is at $(geometry "$bar")"
  stop_bar

  step "an unknown name: a sentence naming the monitors there are, and the bar on the primary"
  start_bar --monitor HDMI-9
  bar="$(bar_window)" || fail "the bar window was not mapped"
  wait_place "$bar" 1984 0 >/dev/null || fail "with an unknown monitor the bar is at $(geometry "$bar")"
  grep -q 'no monitor named "HDMI-9"; the monitors are "R" (primary), "L"\|no monitor named "HDMI-9"; the monitors are "L", "R" (primary)' \
    "$work/stderr.log" || fail "no sentence about the unknown monitor: $(cat "$work/stderr.log")"
  stop_bar

  step "the primary on the left: the bar at x 960"
  xrandr --delmonitor R >/dev/null
  xrandr --delmonitor L >/dev/null
  xrandr --setmonitor '*L' 1024/271x768/203+0+0 screen >/dev/null
  xrandr --setmonitor R 1024/271x768/203+1024+0 none >/dev/null
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped"
  wait_place "$bar" 960 0 >/dev/null || fail "with the primary on the left the bar is at $(geometry "$bar")"
}

change() {
  settings 1
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped"
  step "tucked away on a 1600 x 1200 screen: at 1536, 1136"
  wait_place "$bar" 1536 1136 >/dev/null || fail "the bar starts at $(geometry "$bar")"
  step "the screen shrinks to 1024 x 768 (its only output goes off): the bar follows, still tucked"
  xrandr --fb 1024x768 >/dev/null 2>&1 || true
  # The bar is laid out anew as a reload does, in a new window.
  wait_for 1 bar_at 960 704 || fail "a second later the bar is at $(geometry "$(bar_window)"), not 960, 704"
  kill -0 "$pid" || fail "the bar ended"
}

gone() {
  start_on_two_monitors
  wait_place "$bar" 1984 0 >/dev/null || fail "the bar starts at $(geometry "$bar"), not at 1984, 0"
  step "the bar's monitor goes away: within a second the bar is at the right edge of the one left, x 960"
  xrandr --delmonitor R >/dev/null
  wait_for 1 bar_at 960 0 || fail "a second later the bar is at $(geometry "$(bar_window)"), not 960, 0"
  step "a primary monitor is defined on the right again: within a second the bar is back at x 1984"
  xrandr --setmonitor '*R' 1024/271x768/203+1024+0 none >/dev/null
  wait_for 1 bar_at 1984 0 || fail "a second later the bar is at $(geometry "$(bar_window)"), not 1984, 0"
  kill -0 "$pid" || fail "the bar ended"
}

strut_mode() {
  settings 0
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped"
  step "full-length: the right edge's 64 columns over the bar's rows 0 to 447"
  wait_for 5 strut_is "$bar" "0, 64, 0, 0, 0, 0, 0, 447, 0, 0, 0, 0" || fail "the strut is $(strut "$bar")"
  xprop -id "$bar" _NET_WM_STRUT | grep -q '= 0, 64, 0, 0$' || fail "no _NET_WM_STRUT: $(xprop -id "$bar" _NET_WM_STRUT)"

  step "during a drag the strut stays; after the drag to the foot it covers only the logo's rows"
  press_at 992 32
  xdotool mousemove --sync 992 400
  wait_top "$bar" 368 >/dev/null || fail "the drag did not move the bar"
  strut_is "$bar" "0, 64, 0, 0, 0, 0, 0, 447, 0, 0, 0, 0" || fail "the strut moved during the drag: $(strut "$bar")"
  xdotool mousemove --sync 992 760
  xdotool mousemove --sync 992 767
  wait_top "$bar" 704 >/dev/null || fail "the bar did not reach the tucked place"
  xdotool mouseup 1
  wait_for 5 strut_is "$bar" "0, 64, 0, 0, 0, 0, 704, 767, 0, 0, 0, 0" ||
    fail "after the drag the strut is $(strut "$bar")"
  stop_bar

  step "--no-reserve: no strut at all"
  start_bar --no-reserve
  bar="$(bar_window)" || fail "the bar window was not mapped"
  settle
  [ "$(strut "$bar")" = none ] || fail "with --no-reserve the strut is $(strut "$bar")"
  xprop -id "$bar" _NET_WM_STRUT | grep -q 'not found' || fail "with --no-reserve there is a _NET_WM_STRUT"
}

# under MANAGER: the work area that the window manager works out is narrower by the bar's 64 pixels.
under() {
  local manager="$1"
  step "under $manager"
  case "$manager" in
  openbox) openbox >"$work/wm.log" 2>&1 & ;;
  # xfwm4 reads its settings over a session bus.
  xfwm4) setsid dbus-run-session -- xfwm4 --compositor=off >"$work/wm.log" 2>&1 & ;;
  esac
  others+=($!)
  wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "$manager did not start"
  settings 0
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped under $manager"
  step "$manager: _NET_WORKAREA is 960 wide"
  wait_for 10 workarea_is "0, 0, 960, 768" || fail "under $manager the work area is $(workarea)"
  step "$manager: a maximised window stops at the bar"
  xmessage -name maximised 'maximised' &
  others+=($!)
  wait_for 10 sh -c 'xdotool search --onlyvisible --classname "^maximised$" | grep -q .' || fail "the window never showed"
  window="$(xdotool search --onlyvisible --classname '^maximised$' | head -n 1)"
  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  wait_for 10 right_edge_is "$window" 960 || fail "under $manager the maximised window is at $(geometry "$window")"
  kill "${others[-1]}" 2>/dev/null || true
  wait "${others[-1]}" 2>/dev/null || true
  unset 'others[-1]'
  stop_bar
  kill "${others[-1]}" 2>/dev/null || true
  wait "${others[-1]}" 2>/dev/null || true
  # A manager that ends leaves its check window's id on the root; the next one is waited for by its own.
  xprop -root -remove _NET_SUPPORTING_WM_CHECK
}

workarea_mode() {
  under openbox
  under xfwm4
}

case "$mode" in
MOVED) moved ;;
COVERED) covered ;;
MONITORS) monitors ;;
CHANGE) change ;;
GONE) gone ;;
STRUT) strut_mode ;;
WORKAREA) workarea_mode ;;
*) fail "unknown mode" ;;
esac
step "passed"

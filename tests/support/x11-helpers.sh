# x11-helpers.sh: shell functions that find, drive and photograph MastlineBeta's windows on a running X
# server (see tests/support/with-xvfb). Sourced by the end-to-end tests and by scripts/make-screenshots.
# The caller sets pid (the bar's process id) and work (a scratch directory), or calls e2e_frame.
# Every wait here polls for a condition and gives up after a bound; none sleeps for a fixed time to let the
# program catch up. The functions work under `set -euo pipefail`.
# shellcheck shell=bash

# The dialog's controls are placed in twips; these screens have 15 twips to the pixel.
# shellcheck disable=SC2034 # the scripts that source this file use these
{
  kTwipsPerPixel=15
  kDialogCaption='Mastline Configuration'
  kNoticeTitle='Mastline settings'
}

# e2e_frame NAME: the frame of a script that runs one bar at a time. Sets work, a scratch directory, and
# pid, empty; at exit the bar is stopped, e2e_cleanup runs if the script defines it, and work is removed.
# Defines:
#   stop_bar    ends the bar's process, if one runs, and waits for it;
#   step TEXT   says what the script checks now, on stdout;
#   fail TEXT   says what failed, on stderr, followed by what e2e_details prints if the script defines it,
#               and ends the script with status 1.
# NAME begins each of their lines.
# shellcheck disable=SC2317 # the functions it defines are called by the scripts that source this file
e2e_frame() {
  e2e_name="$1"
  work="$(mktemp -d)"
  pid=""
  trap 'stop_bar; if declare -F e2e_cleanup >/dev/null; then e2e_cleanup; fi; rm -rf "$work"' EXIT
  stop_bar() {
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
    pid=""
  }
  step() { echo "$e2e_name: $*"; }
  fail() {
    echo "$e2e_name: FAILED: $*" >&2
    if declare -F e2e_details >/dev/null; then e2e_details >&2 || true; fi
    exit 1
  }
}

# end_group PID: ends the process group that PID leads, or PID alone when it leads none. A window manager
# started as `setsid dbus-run-session -- WM &` leads one, so its session bus and what that bus started for
# it (xfconfd, the accessibility bus) end with it instead of outliving the test.
end_group() { kill -- "-$1" 2>/dev/null || kill "$1" 2>/dev/null || true; }

# screen_size: prints "width height" of the X screen in pixels.
screen_size() { xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }'; }

# geometry WINDOW: prints "x y width height" of a mapped window, from xwininfo.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}

# wait_for SECONDS COMMAND [ARGS...]: runs COMMAND every tenth of a second, its output dropped, until it
# succeeds; fails when it has not within SECONDS.
wait_for() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

running() { kill -0 "$pid" 2>/dev/null; }
ended() { ! running; }

# visible_window TITLE: prints the first visible window of the bar's process with exactly this title.
visible_window() {
  local id
  id="$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1)" || true
  [ -n "$id" ] && echo "$id"
}

# process_report: what the bar's process is doing and which windows it has, for a failure that a window did
# not show while the process still ran: every thread's name, state and wait in the kernel, the children, and
# every window carrying the process's id with its title and map state.
process_report() {
  local task state window
  echo "the process $pid still runs; its threads:"
  for task in "/proc/$pid/task/"*; do
    # The state follows the name in brackets, which may hold spaces.
    state="$(sed 's/.*) //' "$task/stat" 2>/dev/null | cut -d' ' -f1)" || continue
    echo "  $(cat "$task/comm" 2>/dev/null) (${task##*/}): state $state, waiting in $(cat "$task/wchan" 2>/dev/null)"
  done
  echo "its children: $(ps -o pid=,stat=,args= --ppid "$pid" | tr '\n' ';')"
  echo "its windows:"
  for window in $(xdotool search --all --pid "$pid" 2>/dev/null); do
    echo "  $window \"$(xdotool getwindowname "$window" 2>/dev/null)\": $(xwininfo -id "$window" 2>/dev/null |
      awk '/Map State:/ { print $3 }')"
  done
}

# named_window TITLE: the first visible window of the bar's process with exactly this title, waiting 10 s;
# fails at once when the process ends. When the process runs on without the window, process_report says on
# stderr what it does.
named_window() {
  local id
  for _ in $(seq 1 100); do
    id="$(visible_window "$1")" && { echo "$id"; return 0; }
    running || return 1
    sleep 0.1
  done
  { echo "no visible window titled \"$1\" in 10 s;"; process_report; } >&2
  return 1
}

# bar_window: the bar's window once it is mapped; fails when the process ends or nothing shows in 10 s.
bar_window() { named_window 'Form1'; }
dialog_window() { named_window "$kDialogCaption"; }

# no_window TITLE: no visible window of any process has this title.
no_window() { [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }

# wait_gone TITLE: waits until no visible window has this title.
wait_gone() { wait_for 10 no_window "$1"; }

# top_is WINDOW TOP: the window's top is TOP.
top_is() {
  local y
  read -r _ y _ _ < <(geometry "$1")
  [ "$y" = "$2" ]
}

# wait_top WINDOW TOP: waits until the window's top is TOP; prints the last top seen when it is not.
wait_top() {
  local y
  wait_for 5 top_is "$1" "$2" && return 0
  read -r _ y _ _ < <(geometry "$1")
  echo "$y"
  return 1
}

# geometry_is WINDOW "X Y WIDTH HEIGHT": the window has this geometry.
geometry_is() { [ "$(geometry "$1")" = "$2" ]; }

# wait_geometry WINDOW "X Y WIDTH HEIGHT": waits until the window has this geometry (a window manager may
# place a window a while after it is mapped); prints the last geometry seen when it does not.
wait_geometry() {
  wait_for 5 geometry_is "$1" "$2" && return 0
  geometry "$1"
  return 1
}

# not_viewable WINDOW: the window is unmapped, or no longer exists.
not_viewable() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# height_is WINDOW HEIGHT: the window is HEIGHT pixels tall.
height_is() {
  local h
  read -r _ _ _ h < <(geometry "$1")
  [ "$h" = "$2" ]
}

# wait_ended SECONDS: waits until the bar's process has ended.
wait_ended() { wait_for "$1" ended; }

# stamp FILE: what changes when the file is written or replaced (inode, size, time to the nanosecond).
stamp() { stat -c '%i %s %y' "$1" 2>/dev/null || echo none; }

# wait_changed FILE STAMP: waits until the file's stamp differs from STAMP.
changed() { [ "$(stamp "$1")" != "$2" ]; }
wait_changed() { wait_for 10 changed "$1" "$2"; }

# records FILE: the number of complete probe records in the file (0 when there is none).
records() { if [ -f "$1" ]; then grep -c '^end$' "$1" || true; else echo 0; fi; }

# wait_records FILE COUNT: waits until the file holds COUNT probe records.
has_records() { [ "$(records "$1")" -ge "$2" ]; }
wait_records() { wait_for 10 has_records "$1" "$2"; }

# double_click X Y: a double click with the left button at screen pixel X, Y.
double_click() { xdotool mousemove --sync "$1" "$2" click --repeat 2 --delay 80 1; }

# asleep: the bar's process is waiting, not running or runnable.
asleep() { [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" = S ]; }

# settle: waits until the X server has handled every request sent so far (a query is a round trip, and the
# server sends the events it makes before it answers) and the bar's process has then been waiting for
# three samples in a row, 20 ms apart: it has handled what the server sent it. Gives up after 5 s.
settle() {
  xdotool getmouselocation >/dev/null
  local quiet=0
  for _ in $(seq 1 250); do
    if asleep; then quiet=$((quiet + 1)); else quiet=0; fi
    [ "$quiet" -ge 3 ] && return 0
    running || return 0
    sleep 0.02
  done
  return 0
}

# press_at X Y: presses the left button at screen pixel X, Y and waits until the bar has handled the press,
# since the bar takes a drag's anchor from the pointer then: a move sent sooner would shift it.
press_at() {
  xdotool mousemove --sync "$1" "$2" mousedown 1
  settle
}

# at WINDOW X Y [BUTTON]: a click at pixel X, Y of the window's client area, once the bar has handled it.
at() {
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
  settle
}

# centre LEFT WIDTH: the pixel at the middle of a control placed at LEFT and WIDTH twips.
centre() { echo $((($1 + $2 / 2) / kTwipsPerPixel)); }

# type_into WINDOW X Y TEXT: clicks a text box and replaces what it holds with TEXT.
type_into() {
  at "$1" "$2" "$3"
  xdotool key --clearmodifiers ctrl+a type --delay 20 "$4"
  settle
}

# The dialog's controls, in pixels of its client area. The tabs sit at the top of the strip: a point near
# the left end of each, so that a font a little wider or narrower still hits the same tab.
# shellcheck disable=SC2034 # the scripts that source this file use these
{
  kTabY=16
  kButtonsTabX=105
  kAboutTabX=232
  kCommandY="$(centre 5025 375)"
  kShutDownX="$(centre 675 1455)"
  kCancelX="$(centre 3825 1455)"
  kOkX="$(centre 5400 1335)"
  # The button list page sits at 225, 450 twips; its properties frame at 3300, 120 within it.
  kFrameLeft=$((225 + 3300))
  kFrameTop=$((450 + 120))
  kNameBox="$(centre $((kFrameLeft + 675)) 2415) $(centre $((kFrameTop + 1125)) 285)"
  kPathBox="$(centre $((kFrameLeft + 675)) 1965) $(centre $((kFrameTop + 1575)) 285)"
  kIconBox="$(centre $((kFrameLeft + 675)) 1965) $(centre $((kFrameTop + 2025)) 285)"
  kSetButton="$(centre $((kFrameLeft + 900)) 1290) $(centre $((kFrameTop + 2550)) 345)"
  kCreateButton="$(centre $((225 + 5505)) 960) $(centre $((450 + 3405)) 465)"
  # The Create picture's top left corner, for comparing it with the art.
  kCreatePicture="$(((225 + 5505) / kTwipsPerPixel)) $(((450 + 3405) / kTwipsPerPixel))"
}

# same_pixels SHOT X Y PICTURE: the screenshot shows PICTURE at X, Y. Its transparent parts are laid over
# the colour that the screenshot has at the picture's top left corner (transparent in the art that has any
# transparency, such as the dialog's rounded buttons), and a 2 % tolerance absorbs the rounding of blended
# edges: too little to let another state of the same button pass.
same_pixels() {
  local size background differ
  size="$(identify -format '%wx%h' "$4")" || return 1
  convert "$1" -crop "${size}+$2+$3" +repage -alpha off "$work/crop.png" || return 1
  background="$(convert "$work/crop.png" -format '%[pixel:p{0,0}]' info:)" || return 1
  convert "$4" -background "$background" -alpha remove -alpha off "$work/want.png" || return 1
  differ="$(compare -fuzz 2% -metric AE "$work/crop.png" "$work/want.png" null: 2>&1)" || true
  [ "$differ" = 0 ]
}

# exact_pixels SHOT X Y PICTURE: the screenshot holds the art picture at X, Y pixel for pixel, its transparent
# parts over black.
exact_pixels() {
  local size differ
  size="$(identify -format '%wx%h' "$4")" || return 1
  convert "$1" -crop "${size}+$2+$3" +repage -alpha off "$work/crop.png" || return 1
  convert "$4" -background black -alpha remove -alpha off "$work/want.png" || return 1
  differ="$(compare -metric AE "$work/crop.png" "$work/want.png" null: 2>&1)" || true
  [ "$differ" = 0 ]
}

# shows_like SHOT X Y PICTURE: takes the screenshot SHOT and checks it with same_pixels.
shows_like() { shoot "$1" && same_pixels "$@"; }

# shows_picture SHOT X Y PICTURE: takes the screenshot SHOT and checks it with exact_pixels.
shows_picture() { shoot "$1" && exact_pixels "$@"; }

# wait_picture SHOT X Y PICTURE: waits until the screen shows the art picture at X, Y (SHOT keeps the last
# screenshot taken).
wait_picture() { wait_for 10 shows_picture "$@"; }

# same_region SHOT-A SHOT-B GEOMETRY: both screenshots hold the same pixels in GEOMETRY (WxH+X+Y).
same_region() {
  convert "$1" -crop "$3" +repage -alpha off "$work/region-a.png" || return 1
  convert "$2" -crop "$3" +repage -alpha off "$work/region-b.png" || return 1
  [ "$(compare -metric AE "$work/region-a.png" "$work/region-b.png" null: 2>&1 || true)" = 0 ]
}

# shoot FILE: a screenshot of the whole screen.
shoot() { import -window root "$1"; }

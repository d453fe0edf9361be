#!/usr/bin/env bash
# bar-e2e.sh: the bar of the real MastlineBeta on the running X server (see with-xvfb), driven with xdotool.
# Usage: bar-e2e.sh MASTLINEBETA PROBE-PROGRAM ART-DIR SCREENSHOT-DIR
#          LAYOUT|TUCKED|DRAG|LAUNCH|IDLE|DATE|TUCKEDIDLE|SAVERIDLE|CONNECTIONS
#   LAYOUT  placement, dock properties, the clock's digits and each texture's logo against the art
#   DATE    the date on the clock button against the art, on chosen days and across midnight (faketime)
#   TUCKED  a tucked-away start shows only the logo at the foot of the screen
#   DRAG    a drag of the logo follows the cursor and stops at both limits
#   LAUNCH  double clicks start real programs; a missing one is reported and the bar goes on
#   IDLE    the idle bar wakes about once a second
#   TUCKEDIDLE  tucked away the bar sleeps; dragged into view it shows the right time and date at once
#   SAVERIDLE   while the X server's screen saver runs the bar sleeps; after it, the clock is right at once
#   CONNECTIONS after a launch the bar still holds one connection to the X server
set -euo pipefail
program="$1"
probe="$2"
art="$3"
shots="$4"
mode="$5"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame "bar-e2e $mode"

read -r screen_w screen_h < <(screen_size)

# settings TEXTURE STARTUP HIDDEN [INDEX NAME ICON PROGRAM]...: writes mastline.ini in the start directory.
settings() {
  local texture="$1" startup="$2" hidden="$3" count
  shift 3
  count=$(($# / 4))
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' "$texture" '*NUMENTRIES*' "$count" '*STARTUPSTATE*' "$startup" \
    '*YOURIQ*' "$hidden" '*Begin*' "$@" >"$work/mastline.ini"
}

start_bar() {
  (cd "$work" && exec "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
}

# start_bar_at FAKETIME: starts the bar with its clock set by libfaketime: "2026-03-07 10:00:00" stands
# still, "@2026-03-07 23:59:56" runs on from there. The timers keep the real monotonic clock, or a clock
# that stands still would never tick. The library is preloaded by hand: the faketime command would stay
# the bar's parent, and pid must be the bar's own.
start_bar_at() {
  local library
  library="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/faketime/libfaketimeMT.so.1"
  [ -f "$library" ] || fail "no $library: install faketime (scripts/install-deps)"
  (cd "$work" && exec env LD_PRELOAD="$library" FAKETIME="$1" FAKETIME_DONT_FAKE_MONOTONIC=1 "$program" \
    >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
}


art_png() { printf '%s/%s/%02d.png' "$art" "$1" "$2"; }

# Four buttons whose icons are missing (no icon on the face) and whose programs are the probe.
four_buttons() {
  local k
  for k in 1 2 3 4; do printf '%s\n' "$k" "Button $k" "" "$probe"; done
}

layout() {
  local texture logo
  step "full-length start with four buttons: mapped at x 960, y 0, 64 wide, 7 x 64 tall"
  mapfile -t records < <(four_buttons)
  settings Metal 0 0 "${records[@]}"
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped"
  read -r x y w h < <(geometry "$bar")
  [ "$x $y $w $h" = "$((screen_w - 64)) 0 64 448" ] || fail "the bar is at $x,$y, ${w}x$h, not 960,0, 64x448"

  step "xprop shows the dock type and the above state"
  xprop -id "$bar" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_DOCK' || fail "the bar is not a dock window"
  xprop -id "$bar" _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE' || fail "the bar is not kept above"

  step "the clock shows the current time in the art's own digit pictures"
  local before after shot="$shots/bar-metal.png"
  wait_picture "$shot" "$((screen_w - 64))" 0 "$(art_png form1buttons 6)" || fail "the Metal logo never showed"
  for _ in 1 2 3; do
    before="$(date +%H:%M)"
    import -window root "$shot" || fail "no screenshot"
    after="$(date +%H:%M)"
    [ "$before" = "$after" ] && break
  done
  check_time "$shot" "$before"

  stop_bar
  for texture in "Flat 0 1" "Metal 0 6" "Marble 0 11" "Metal 144 18" "Marble 144 19" "marble 0 1"; do
    read -r name hidden logo <<<"$texture"
    step "texture \"$name\" with hidden mode $hidden shows the logo picture $logo"
    settings "$name" 0 "$hidden" "${records[@]}"
    start_bar
    bar="$(bar_window)" || fail "the bar window was not mapped"
    wait_picture "$shots/bar-$name-$hidden.png" "$((screen_w - 64))" 0 "$(art_png form1buttons "$logo")" ||
      fail "the logo of texture $name, hidden mode $hidden, is not picture $logo"
    stop_bar
  done
}

# check_time SHOT HH:MM: compares each digit of the time row with its LCD9 picture, on a bar whose top is at
# $bar_top (0 unless set).
check_time() {
  local hour minute twelve left=20 row=$((${bar_top:-0} + 64 + 7)) base=$((screen_w - 64)) digit x
  hour=$((10#${2%:*}))
  minute=$((10#${2#*:}))
  twelve=$hour
  [ "$hour" -ge 13 ] && twelve=$((hour - 12))
  width() { [ "$1" = 1 ] && echo 4 || echo 9; }

  if [ "$twelve" = 0 ]; then digit=2; else digit=$((twelve % 10)); fi
  x=$((left - $(width "$digit")))
  exact_pixels "$1" $((base + x)) "$row" "$(art_png lcd9 $((digit + 1)))" || fail "at $2 the hour's units are not $digit"
  if [ "$twelve" = 0 ] || [ "$twelve" -ge 10 ]; then
    exact_pixels "$1" $((base + x - 4)) "$row" "$(art_png lcd9 2)" || fail "at $2 the hour's tens are not 1"
  fi
  digit=$((minute / 10))
  x=$((left + 5))
  exact_pixels "$1" $((base + x)) "$row" "$(art_png lcd9 $((digit + 1)))" || fail "at $2 the minute's tens are not $digit"
  x=$((x + $(width "$digit")))
  digit=$((minute % 10))
  exact_pixels "$1" $((base + x)) "$row" "$(art_png lcd9 $((digit + 1)))" || fail "at $2 the minute's units are not $digit"
  local mark=12
  [ "$hour" -ge 12 ] && mark=13
  exact_pixels "$1" $((base + 43)) "$row" "$(art_png lcd9 "$mark")" || fail "at $2 the AM or PM mark is wrong"
}

# date_picture FACE YYYY-MM-DD OUT: the clock button as the art draws it on that date: the clock face
# picture FACE of Form1.Buttons with the weekday word, the day's digits and the month word laid on it where
# the date puts them (a single digit centred in the 33 pixels from x 14, two meeting at the middle).
date_picture() {
  local face="$1" day weekday month layers=() width left
  read -r day weekday month < <(date -d "$2" '+%-d %w %-m')
  px() { echo $((($1 + 7) / 15)); } # twips to the nearest pixel
  digit_width() { identify -format '%w' "$(art_png day9 $(($1 + 1)))"; }
  layers+=("$(art_png weekmonth $((weekday + 1)))" -geometry +21+25 -composite)
  if [ "$day" -lt 10 ]; then
    width="$(digit_width "$day")"
    left="$(px $((210 + (495 - width * 15) / 2)))"
    layers+=("$(art_png day9 $((day + 1)))" -geometry "+$left+32" -composite)
  else
    width="$(digit_width $((day / 10)))"
    layers+=("$(art_png day9 $((day % 10 + 1)))" -geometry "+$(px 457)+32" -composite)
    layers+=("$(art_png day9 $((day / 10 + 1)))" -geometry "+$(px $((457 - width * 15)))+32" -composite)
  fi
  layers+=("$(art_png weekmonth $((month + 7)))" -geometry +19+50 -composite)
  convert "$(art_png form1buttons "$face")" "${layers[@]}" -alpha off "$3"
}

# shows_date SHOT FACE YYYY-MM-DD: a new screenshot shows the clock button below its time row (x 0 to 63,
# y 19 to 63: the weekday, the day and the month) as date_picture draws it, on a bar whose top is at $bar_top.
shows_date() {
  date_picture "$2" "$3" "$work/date.png" || return 1
  convert "$work/date.png" -crop 64x45+0+19 +repage "$work/date-want.png" || return 1
  shoot "$1" || return 1
  convert "$1" -crop "64x45+$((screen_w - 64))+$((${bar_top:-0} + 64 + 19))" +repage -alpha off "$work/date-seen.png" || return 1
  [ "$(compare -metric AE "$work/date-seen.png" "$work/date-want.png" null: 2>&1 || true)" = 0 ]
}

# native_children: the bar's child windows in the X server, as "WxH+X+Y", one a line.
native_children() { xwininfo -children -id "$bar" | awk '$1 ~ /^0x/ { print $(NF - 1) }'; }
colon_window_made() { native_children | grep -qx '5x11+20+71'; }

# The date as a one-digit day, a two-digit day and the turn of a day and of a month show it, in each texture;
# the colon's blink by the X server is the only native window over the bar.
date_face() {
  local case texture face fake shown before after shot
  mapfile -t records < <(four_buttons)
  # texture, its clock face, the fake time, the date shown first and, for a running clock, after midnight
  for case in "Flat 2 2026-03-01_10:00:00 2026-03-01 -" "Metal 7 2026-03-07_10:00:00 2026-03-07 -" \
    "Marble 12 2026-03-09_10:00:00 2026-03-09 -" "Flat 2 2026-03-10_10:00:00 2026-03-10 -" \
    "Metal 7 2026-03-31_10:00:00 2026-03-31 -" "Flat 2 @2026-03-07_23:59:56 2026-03-07 2026-03-08" \
    "Marble 12 @2026-03-31_23:59:56 2026-03-31 2026-04-01"; do
    read -r texture face fake before after <<<"$case"
    fake="${fake/_/ }"
    shot="$shots/bar-date-$texture-${fake//[ :@]/-}.png"
    settings "$texture" 0 0 "${records[@]}"
    start_bar_at "$fake"
    bar="$(bar_window)" || fail "the bar window was not mapped"

    step "$texture at $fake: the clock button shows $before as the art draws it"
    if [ "$after" = - ]; then
      wait_for 10 shows_date "$shot" "$face" "$before" || fail "the date on the clock is not $before (see $shot)"
      check_time "$shot" "10:00"
    else
      # Four seconds before midnight: the date of the day before, then the new one.
      wait_for 4 shows_date "$shot" "$face" "$before" || fail "before midnight the date is not $before (see $shot)"
      step "$texture across midnight: the clock button then shows $after"
      wait_for 10 shows_date "$shot" "$face" "$after" || fail "after midnight the date is not $after (see $shot)"
      check_time "$shot" "00:00"
    fi

    step "the bar's only native child window is the colon's, 5 x 11 at 20, 71"
    wait_for 5 colon_window_made || fail "no window of the colon; the bar has: $(native_children | tr '\n' ' ')"
    shown="$(native_children | tr '\n' ' ')"
    [ "$shown" = "5x11+20+71 " ] || fail "the bar's native child windows are $shown"
    stop_bar
  done
}

tucked() {
  mapfile -t records < <(four_buttons)
  step "a tucked-away start with four buttons: only the logo shows, at y $((screen_h - 64))"
  settings Flat 1 0 "${records[@]}"
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped"
  read -r x y w h < <(geometry "$bar")
  [ "$x $y $w $h" = "$((screen_w - 64)) $((screen_h - 64)) 64 448" ] || fail "the tucked bar is at $x,$y, ${w}x$h"
  wait_picture "$shots/bar-tucked.png" "$((screen_w - 64))" "$((screen_h - 64))" "$(art_png form1buttons 1)" ||
    fail "the logo is not what shows at the foot of the screen"
  stop_bar

  step "a tucked-away start without buttons starts full-length"
  settings Flat 1 0
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped"
  read -r x y w h < <(geometry "$bar")
  [ "$y $h" = "0 192" ] || fail "the empty bar is at y $y, $h tall, not at 0, 192 tall"
  stop_bar

  step "a damaged settings file at the start: a message, then the program ends with status 1"
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' 'Flat' '*NUMENTRIES*' 'many' >"$work/mastline.ini"
  start_bar
  message() { xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null | head -n 1 | grep .; }
  wait_for 10 message >/dev/null || fail "no message appeared for the damaged file"
  box="$(message)"
  [ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name '^Form1$')" ] || fail "the bar was shown"
  xdotool windowfocus --sync "$box" key Return
  wait_ended 5 || fail "the program did not end after the message"
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 1 ] || fail "the program ended with status $status, not 1"
}

drag() {
  local base=$((screen_w - 32)) tucked=$((screen_h - 64)) top
  mapfile -t records < <(four_buttons)
  settings Flat 0 0 "${records[@]}"
  start_bar
  bar="$(bar_window)" || fail "the bar window was not mapped"
  # The steps differ, so that no move lands on the point of the logo where the one before it landed: with
  # equal steps one run under load saw the last move of a series go unanswered.
  step "pressing the left button on the logo and moving down 310 pixels moves the bar down 310 pixels"
  press_at "$base" 32
  xdotool mousemove --sync "$base" 182
  xdotool mousemove --sync "$base" 342
  top="$(wait_top "$bar" 310)" || fail "the bar's top is $top, not 310"
  read -r x _ _ _ < <(geometry "$bar")
  [ "$x" = "$((screen_w - 64))" ] || fail "the drag moved the bar's left edge to $x"

  step "dragging on down stops the bar with only its logo on the screen"
  xdotool mousemove --sync "$base" 700
  top="$(wait_top "$bar" 668)" || fail "the bar's top is $top, not 668"
  xdotool mousemove --sync "$base" 760
  top="$(wait_top "$bar" 728)" || fail "the step past the limit did not carry the bar to 728 (top $top)"
  xdotool mousemove --sync "$base" 767
  top="$(wait_top "$bar" "$tucked")" || fail "the bar did not stop at $tucked (top $top)"

  step "back up short of the anchor's height the bar stays; above it, it follows"
  xdotool mousemove --sync "$base" 763
  settle
  top="$(wait_top "$bar" "$tucked")" || fail "the bar left the limit before the cursor was back at the anchor (top $top)"
  xdotool mousemove --sync "$base" 660
  top="$(wait_top "$bar" $((tucked - 100)))" || fail "the bar did not follow up from the anchor (top $top)"

  step "dragging up stops the bar at the top of the screen"
  xdotool mousemove --sync "$base" 300
  xdotool mousemove --sync "$base" 56
  top="$(wait_top "$bar" 0)" || fail "the bar's top is $top, not 0"
  xdotool mousemove --sync "$base" 20
  top="$(wait_top "$bar" 0)" || fail "the bar went past the top (top $top)"
  xdotool mouseup 1
  xdotool mousemove --sync "$base" 400
  settle
  top="$(wait_top "$bar" 0)" || fail "the bar moved after the release (top $top)"
}

launch() {
  local stubs="$work/stubs" out="$work/probe.txt" marks="$work/marks.txt" base=$((screen_w - 32))
  mkdir -p "$stubs"
  for stub in xdg-open gnome-control-center; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$stub" "$marks" >"$stubs/$stub"
    chmod +x "$stubs/$stub"
  done
  settings Flat 0 0 1 Probe "" "$probe first \"two words\"" 2 Missing "" "/nonexistent/program --flag" \
    3 Nothing "" ""
  (cd "$work" && exec env -u XDG_CURRENT_DESKTOP PATH="$stubs:$PATH" MASTLINE_PROBE_OUT="$out" "$program" \
    >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
  bar="$(bar_window)" || fail "the bar window was not mapped"

  step "a double click on a user button starts its program with its arguments, after the flash"
  double_click "$base" $((2 * 64 + 32))
  wait_records "$out" 1 || fail "the probe did not start"
  { grep -qx 'arg=first' "$out" && grep -qx 'arg=two words' "$out"; } || fail "the probe's arguments are wrong: $(grep '^arg' "$out")"

  step "the started program holds only descriptors 0, 1 and 2 and runs in its own session"
  fds="$(grep '^fd=' "$out" | cut -d: -f1 | tr '\n' ' ')"
  [ "$fds" = "fd=0 fd=1 fd=2 " ] || fail "the child has the descriptors $fds"
  child="$(grep -m1 '^pid=' "$out" | cut -d= -f2)"
  sid="$(grep -m1 '^sid=' "$out" | cut -d= -f2)"
  [ "$child" = "$sid" ] || fail "the child runs in session $sid, not in its own ($child)"

  step "a double click on the logo opens the home folder with xdg-open"
  double_click "$base" 32
  wait_for 5 grep -q '^xdg-open' "$marks" 2>/dev/null || true
  grep -qx "xdg-open $HOME" "$marks" || fail "the logo did not run xdg-open on $HOME: $(cat "$marks" 2>/dev/null)"

  step "a double click on the clock's digits opens the date and time settings"
  double_click $((base - 10)) $((64 + 10))
  wait_for 5 grep -q '^gnome-control-center' "$marks" || true
  grep -qx 'gnome-control-center datetime' "$marks" || fail "the clock did not open the date and time settings"

  step "a double click on a button with a missing program shows a message naming it"
  double_click "$base" $((3 * 64 + 32))
  box="$(named_window MastlineBeta)" || fail "no message appeared for the missing program"
  grep -q '/nonexistent/program' "$work/stderr.log" || fail "the message does not name the command"
  import -window root "$shots/bar-missing-program.png"
  kill -0 "$pid" || fail "the bar ended"
  xdotool windowfocus --sync "$box" key Return
  wait_gone MastlineBeta || fail "the message could not be closed"

  step "the bar still answers the next double click"
  double_click "$base" $((2 * 64 + 32))
  wait_records "$out" 2 || fail "the second start of the probe did not happen"

  step "a button with an empty program flashes and starts nothing"
  double_click "$base" $((4 * 64 + 32))
  # Nothing to wait for when nothing is to happen: the flash and a start would be over well within a second.
  sleep 1
  [ "$(records "$out")" = 2 ] || fail "the empty program started something"
  [ -z "$(xdotool search --onlyvisible --name '^MastlineBeta$')" ] || fail "the empty program gave a message"

  step "no child of the bar is left a zombie"
  # shellcheck disable=SC2009 # grep reads the state column of the bar's children, not a process name
  zombies() { ps -o stat= --ppid "$pid" | grep -c '^Z' || true; }
  no_zombies() { [ "$(zombies)" = 0 ]; }
  wait_for 5 no_zombies || fail "$(zombies) zombie children"
}

# The bar's main thread may wake for the one-second timer and for what its repaint brings back from the X
# server; a busy loop or a stray animation timer would show as hundreds of wake-ups.
idle() {
  mapfile -t records < <(four_buttons)
  settings Flat 0 0 "${records[@]}"
  start_bar
  bar_window >/dev/null || fail "the bar window was not mapped"
  # Part of the measure: the start's own work (icon loads, first paints) is over before the count begins.
  sleep 2
  # A thread's voluntary switches count the times it went to sleep, that is its wake-ups.
  switches() { awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }' /proc/"$pid"/task/*/status; }
  local first last seconds=10
  step "the idle bar wakes about once a second over $seconds seconds"
  first="$(switches)"
  sleep "$seconds" # the stretch measured
  last="$(switches)"
  step "$((last - first)) wake-ups in $seconds seconds"
  # One tick a second, and nothing else: Qt's shared-memory flushes would add four more.
  [ $((last - first)) -le $((seconds * 3 / 2)) ] || fail "$((last - first)) wake-ups in $seconds seconds"
  [ $((last - first)) -ge $((seconds / 2)) ] || fail "only $((last - first)) wake-ups: the clock does not tick"

  step "the colon blinks by the X server: a child window over the clock at 20,71, mapped and unmapped"
  local bar colon picture state seen="" differ
  bar="$(bar_window)"
  colon="$(xwininfo -children -id "$bar" | awk '$1 ~ /^0x/ && / 5x11\+20\+71 / { print $1; exit }')"
  [ -n "$colon" ] || fail "the bar has no 5 x 11 child window where the colon is"
  picture="$(xwininfo -children -id "$colon" | awk '$1 ~ /^0x/ { print $1; exit }')"
  [ -n "$picture" ] || fail "the colon's window holds no picture window"
  map_state() { xwininfo -id "$picture" | awk '/Map State:/ { print $3 }'; }
  # colon_seen_both: one sample of the colon's state and pixels; true once both states have been taken.
  colon_seen_both() {
    state="$(map_state)"
    case " $seen " in *" $state "*) ;; *) seen="$seen $state" ;; esac
    import -window root -crop "5x11+$((screen_w - 64 + 20))+71" +repage "$work/shot.png"
    # Kept only when the state did not change while the screen was taken.
    [ "$(map_state)" = "$state" ] && mv "$work/shot.png" "$work/colon-$state.png"
    [ -f "$work/colon-IsViewable.png" ] && [ -f "$work/colon-IsUnMapped.png" ]
  }
  wait_for 3 colon_seen_both ||
    fail "the colon's picture window was not both mapped and unmapped within 3 s (states:$seen)"
  differ="$(compare -metric AE "$work/colon-IsViewable.png" "$work/colon-IsUnMapped.png" null: 2>&1)" || true
  [ "$differ" != 0 ] || fail "the colon looks the same mapped and unmapped"
}

# wakeups: the voluntary context switches of all the bar's threads so far: each is a time a thread went to
# sleep, that is one wake-up.
wakeups() { awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }' /proc/"$pid"/task/*/status; }

# count_wakeups SECONDS: the bar's wake-ups over that many seconds, into $counted.
count_wakeups() {
  local first
  first="$(wakeups)"
  sleep "$1" # the stretch measured
  counted=$(($(wakeups) - first))
}

# clock_right_after_midnight SHOT: the clock button shows 00:00 on 2026-03-08 (the bar's fake clock started
# before midnight on the 7th), in the Flat texture's face.
clock_right_after_midnight() {
  wait_for 3 shows_date "$1" 2 2026-03-08 || fail "the date on the clock is not 2026-03-08 (see $1)"
  check_time "$1" "00:00"
}

# A tucked bar shows only its logo: the clock's tick sleeps, so the bar does not wake at all at rest. Its
# fake clock starts before midnight and passes it while the bar is tucked.
tucked_idle() {
  local seconds=20 base=$((screen_w - 32)) shot="$shots/bar-tucked-back.png"
  mapfile -t records < <(four_buttons)
  settings Flat 1 0 "${records[@]}"
  start_bar_at "@2026-03-07 23:59:45"
  bar="$(bar_window)" || fail "the bar window was not mapped"
  sleep 2 # the start's own work (icon loads, first paints) is over before the count begins
  step "tucked away, the bar wakes at most $((seconds / 4)) times in $seconds seconds"
  count_wakeups "$seconds"
  step "$counted wake-ups in $seconds seconds"
  [ "$counted" -le $((seconds / 4)) ] || fail "$counted wake-ups in $seconds seconds while tucked away"

  step "dragged up into view after midnight, the clock shows 00:00 and the new date at once"
  press_at "$base" $((screen_h - 32))
  xdotool mousemove --sync "$base" $((screen_h - 82))
  xdotool mousemove --sync "$base" $((screen_h - 132))
  top="$(wait_top "$bar" $((screen_h - 164)))" || fail "the bar's top is $top, not $((screen_h - 164))"
  xdotool mouseup 1
  xdotool mousemove --sync 8 8
  bar_top=$((screen_h - 164)) clock_right_after_midnight "$shot"

  step "in view, the clock ticks again: the bar wakes at least once a second or so"
  count_wakeups 6
  [ "$counted" -ge 3 ] || fail "only $counted wake-ups in 6 seconds in view: the clock does not tick"
}

# The server's screen saver blanks the screen: the bar sleeps until it ends, then shows the time at once.
saver_idle() {
  local seconds=20 shot="$shots/bar-after-saver.png"
  local extensions
  extensions="$(xdpyinfo -queryExtensions)"
  grep -q 'MIT-SCREEN-SAVER' <<<"$extensions" || fail "the X server has no MIT-SCREEN-SAVER extension"
  mapfile -t records < <(four_buttons)
  settings Flat 0 0 "${records[@]}"
  start_bar_at "@2026-03-07 23:59:45"
  bar="$(bar_window)" || fail "the bar window was not mapped"
  sleep 2
  step "the screen saver on (xset s activate): the bar wakes at most $((seconds / 4)) times in $seconds seconds"
  xset s activate
  count_wakeups "$seconds"
  step "$counted wake-ups in $seconds seconds"
  [ "$counted" -le $((seconds / 4)) ] || fail "$counted wake-ups in $seconds seconds with the screen saver on"

  step "the screen saver off (xset s reset): the clock shows 00:00 and the new date at once"
  xset s reset
  clock_right_after_midnight "$shot"
  count_wakeups 6
  [ "$counted" -ge 3 ] || fail "only $counted wake-ups in 6 seconds after the saver: the clock does not tick"
}

# x_connections: how many of the bar's sockets are connected to the X server's socket: the server's end of
# each is a socket bound to the display's name, whose peer is one of the bar's.
x_connections() {
  local display="${DISPLAY#:}" inodes
  display="${display%%.*}"
  inodes="$(find /proc/"$pid"/fd -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n' | sort -u | tr '\n' ' ')"
  ss -xa | awk -v name="/tmp/.X11-unix/X$display" -v ours=" $inodes" '
    index($5, name) { peer = $8; if (index(ours, " " peer " ")) n++ } END { print n + 0 }'
}

# Qt's connection is the only one: the startup notification of a launch goes out on it.
connections() {
  local out="$work/probe.txt" base=$((screen_w - 32))
  settings Flat 0 0 1 Probe "" "$probe"
  (cd "$work" && exec env MASTLINE_PROBE_OUT="$out" "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
  bar="$(bar_window)" || fail "the bar window was not mapped"
  step "at the start the bar holds one connection to the X server"
  [ "$(x_connections)" = 1 ] || fail "the bar holds $(x_connections) connections to the X server"
  step "a double click starts the probe, and the bar still holds one connection"
  double_click "$base" $((2 * 64 + 32))
  wait_records "$out" 1 || fail "the probe did not start"
  grep -q "^startup_id=" "$out" || fail "the probe got no DESKTOP_STARTUP_ID: the start was not announced"
  [ "$(x_connections)" = 1 ] || fail "after a launch the bar holds $(x_connections) connections to the X server"
}

case "$mode" in
LAYOUT) layout ;;
TUCKED) tucked ;;
DRAG) drag ;;
LAUNCH) launch ;;
IDLE) idle ;;
DATE) date_face ;;
TUCKEDIDLE) tucked_idle ;;
SAVERIDLE) saver_idle ;;
CONNECTIONS) connections ;;
*) fail "unknown mode" ;;
esac
step "passed"

#!/usr/bin/env bash
# edge-e2e.sh: at every scale, whole or fractional, the real MastlineBeta's column ends on the monitor's right
# edge and reserves exactly its own width, at the start and after a drag of the logo.
# Usage: edge-e2e.sh MASTLINEBETA   (on a 2560 x 1440 screen, see with-xvfb)
set -euo pipefail
program="$1"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame edge-e2e
e2e_details() { cat "$work/stderr.log"; }

read -r screen_w _ < <(screen_size)
[ "$screen_w" = 2560 ] || fail "the screen is $screen_w pixels wide, not 2560"
printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' Flat '*NUMENTRIES*' 1 '*STARTUPSTATE*' 0 '*YOURIQ*' 0 '*Begin*' \
  1 Bare '' 'true' >"$work/mastline.ini"

# strut WINDOW: the window's _NET_WM_STRUT_PARTIAL as "a, b, ...", or "none".
strut() {
  local value
  value="$(xprop -id "$1" _NET_WM_STRUT_PARTIAL)"
  case "$value" in *"= "*) echo "${value#*= }" ;; *) echo none ;; esac
}

# on_edge WINDOW SIDE: the window is SIDE pixels wide, ends on the screen's right edge, and reserves its own
# width over its rows from its top.
on_edge() {
  local x y w h
  read -r x y w h < <(geometry "$1")
  [ "$w" = "$2" ] && [ $((x + w)) = "$screen_w" ] &&
    [ "$(strut "$1")" = "0, $w, 0, 0, 0, 0, $y, $((y + h - 1)), 0, 0, 0, 0" ]
}

# top_below WINDOW Y: the window's top is below Y.
top_below() {
  local top
  read -r _ top _ _ < <(geometry "$1")
  [ "$top" -gt "$2" ]
}

# check WHAT SIDE: the bar started with the environment given is a column SIDE pixels wide on the edge, and
# stays there when its logo drags it down.
check() {
  local what="$1" side="$2" bar x y
  bar="$(bar_window)" || fail "the bar window was not mapped $what"
  step "$what: the column is $side pixels wide, ends at x $screen_w and reserves $side"
  wait_for 5 on_edge "$bar" "$side" ||
    fail "$what the bar is at $(geometry "$bar") with the strut $(strut "$bar")"
  read -r x y _ _ < <(geometry "$bar")
  step "$what: dragged 30 pixels down by its logo, it is still on the edge"
  press_at $((x + side / 2)) $((y + side / 2))
  xdotool mousemove --sync $((x + side / 2)) $((y + side / 2 + 15))
  xdotool mousemove --sync $((x + side / 2)) $((y + side / 2 + 30))
  xdotool mouseup 1
  wait_for 5 top_below "$bar" $((y + 10)) ||
    fail "$what the drag did not move the bar: $(geometry "$bar")"
  wait_for 5 on_edge "$bar" "$side" || fail "$what after the drag the bar is at $(geometry "$bar"), strut $(strut "$bar")"
  stop_bar
}

for scale in 1 1.25 1.5 1.75 2; do
  (cd "$work" && QT_SCALE_FACTOR="$scale" exec "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
  check "at QT_SCALE_FACTOR=$scale" "$(awk -v s="$scale" 'BEGIN { printf "%d", 64 * s + 0.5 }')"
done

echo 'Xft.dpi: 144' | xrdb -merge
(cd "$work" && exec "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
pid=$!
check "at Xft.dpi 144" 96
step "passed"

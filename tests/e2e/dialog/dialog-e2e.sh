#!/usr/bin/env bash
# dialog-e2e.sh: the configuration dialog of the real MastlineBeta on the running X server (see with-xvfb).
# Usage: dialog-e2e.sh MASTLINEBETA SCREENSHOT-DIR FULL|CENTRE-ONLY
# Opens the dialog with a right click on the bar and checks its place; in FULL mode it also creates a button
# with the mouse and keyboard and presses OK, checks that Cancel leaves the file byte for byte, that ShutDown
# ends the process, and keeps a screenshot of each page.
set -euo pipefail
program="$(realpath "$1")"
shots="$2"
mode="$3"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "dialog-e2e: FAILED: $*" >&2; exit 1; }
step() { echo "dialog-e2e: $*"; }

read -r screen_w screen_h < <(screen_size)
size="${screen_w}x${screen_h}"

# Two buttons to begin with, the first with an icon; their programs do not need to exist.
convert -size 48x48 gradient:orange-firebrick "$work/first.png" || fail "the icon file could not be drawn"
printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' 'Flat' '*NUMENTRIES*' '2' '*STARTUPSTATE*' '0' '*YOURIQ*' '0' '*Begin*' \
  '1' 'First' "$work/first.png" '/bin/true' '2' 'Second' '' '/bin/true' >"$work/mastline.ini"

start_bar() {
  (cd "$work" && exec "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
}


# px LEFT WIDTH: the pixel at the centre of a control placed and sized in twips.
px() { centre "$1" "$2"; }

open_dialog() {
  bar="$(bar_window)" || fail "the bar window did not appear on the $size screen"
  at "$bar" 32 32 3
  dialog="$(dialog_window)" || fail "a right click on the bar's logo did not open the dialog"
  settle
}

shot() {
  import -window root "$shots/$1.png" || fail "the screenshot $1 could not be taken"
}

step "start the bar on a $size screen with two buttons"
start_bar
bar="$(bar_window)" || fail "the bar window did not appear"
read -r _ _ _ bar_h < <(geometry "$bar")
[ "$bar_h" = $(( (2 + 3) * 64 )) ] || fail "the bar with two buttons is $bar_h pixels tall, not 320"

step "a right click on the logo opens the dialog centred on the screen"
open_dialog
read -r dx dy dw dh < <(geometry "$dialog")
want_x=$(( (screen_w * 15 - 7035) / 2 )); want_x=$(( (want_x * 2 + 15) / 30 ))
want_y=$(( (screen_h * 15 - 5955) / 2 )); want_y=$(( (want_y * 2 + 15) / 30 ))
[ "$dx $dy" = "$want_x $want_y" ] || fail "the dialog is at $dx,$dy on the $size screen, not at $want_x,$want_y"
# 7035 x 5955 twips is the outer size, 469 x 397 px; without a window manager only the client area shows.
[ "$dw $dh" = "463 372" ] || fail "the dialog's client area measures ${dw}x$dh pixels, not 463x372"
shot "appearance-$size"

if [ "$mode" != FULL ]; then
  step "ShutDown ends the program"
  at "$dialog" "$(px 675 1455)" "$(px 5025 375)"
  wait_ended 5 || fail "ShutDown did not end the program"
  pid=""
  exit 0
fi

# The tabs sit at the top of the strip: a point near the left end of each, read off a screenshot, in pixels
# of the client area, so that a font a little wider or narrower still hits the same tab.
tab_y=16
tab_x=(0 30 105 232)

step "Create, a name and a program typed in, Set and OK: the file holds the button and the bar grows by 64 pixels"
at "$dialog" "${tab_x[2]}" "$tab_y"
shot "buttons-$size"
create_x=$(( (225 + 5505 + 480) / 15 )); create_y=$(( (450 + 3405 + 232) / 15 ))
at "$dialog" "$create_x" "$create_y"
frame_x=$(( 225 + 3300 )); frame_y=$(( 450 + 120 ))
at "$dialog" $(( (frame_x + 675 + 2415 / 2) / 15 )) $(( (frame_y + 1125 + 285 / 2) / 15 ))
xdotool key --clearmodifiers ctrl+a type --delay 20 "Terminal"
settle
at "$dialog" $(( (frame_x + 675 + 1965 / 2) / 15 )) $(( (frame_y + 1575 + 285 / 2) / 15 ))
xdotool key --clearmodifiers ctrl+a type --delay 20 "/usr/bin/xterm -e sh"
settle
shot "buttons-editing-$size"
at "$dialog" $(( (frame_x + 900 + 1290 / 2) / 15 )) $(( (frame_y + 2550 + 345 / 2) / 15 ))
at "$dialog" "$(px 5400 1335)" "$(px 5025 375)"
wait_gone "$kDialogCaption" || fail "OK did not close the dialog"
lines="$(tr -d '\r' <"$work/mastline.ini")"
expected="$(printf '%s\n' '*VERSION 2*' '*TEXTURE*' 'Flat' '*NUMENTRIES*' '3' '*STARTUPSTATE*' '0' '*YOURIQ*' '0' \
  '*Begin*' '1' 'First' "$work/first.png" '/bin/true' '2' 'Second' '' '/bin/true' '3' 'Terminal' '' \
  '/usr/bin/xterm -e sh')"
[ "$lines" = "$expected" ] || fail "after OK mastline.ini holds:"$'\n'"$lines"
bar="$(bar_window)" || fail "the rebuilt bar did not appear"
wait_for 5 height_is "$bar" $(( (3 + 3) * 64 )) || fail "the rebuilt bar is not 384 pixels tall"

step "edits dropped by Cancel leave the file byte for byte"
cp "$work/mastline.ini" "$work/before-cancel.ini"
open_dialog
at "$dialog" "${tab_x[3]}" "$tab_y"
shot "about-$size"
at "$dialog" "${tab_x[1]}" "$tab_y"
at "$dialog" $(( (225 + 3000 + 240 + 400) / 15 )) $(( (450 + 2700 + 750 + 127) / 15 )) # Metal
at "$dialog" "${tab_x[2]}" "$tab_y"
at "$dialog" $(( (225 + 5505 + 480) / 15 )) $(( (450 + 3870 + 232) / 15 ))           # Delete
at "$dialog" "$(px 3825 1455)" "$(px 5025 375)"
wait_gone "$kDialogCaption" || fail "Cancel did not close the dialog"
cmp -s "$work/mastline.ini" "$work/before-cancel.ini" || fail "Cancel changed mastline.ini"

step "ShutDown ends the program and writes nothing"
open_dialog
at "$dialog" "${tab_x[2]}" "$tab_y"
at "$dialog" "$create_x" "$create_y"
at "$dialog" "$(px 675 1455)" "$(px 5025 375)"
wait_ended 5 || fail "ShutDown did not end the program"
pid=""
cmp -s "$work/mastline.ini" "$work/before-cancel.ini" || fail "ShutDown changed mastline.ini"
step "passed on the $size screen"

#!/usr/bin/env bash
# revlift-e2e.sh: revlift on a real X server, driven as a person would: convert an old file, then point
# it at a missing file and see the message while the window stays. Runs inside with-xvfb (DISPLAY set).
# Usage: revlift-e2e.sh REVLIFT CLOSE-WINDOW SCREENSHOT-DIR
set -euo pipefail
revlift="$1"; close_window="$2"; shots="$3"
caption='Converts Rev <23 INI file to Rev >31'

work="$(mktemp -d)"
revlift_pid=""
cleanup() {
  if [ -n "$revlift_pid" ]; then kill "$revlift_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$shots"

fail() { echo "FAIL: $*" >&2; [ -f "$work/stderr" ] && sed 's/^/revlift stderr: /' "$work/stderr" >&2; exit 1; }
step() { echo "--- $*"; }
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"
window_named() { xdotool search --onlyvisible --name "$1" | head -n 1; }
has_window() { [ -n "$(window_named "$1")" ]; }
same_bytes() { cmp -s "$1" "$2"; }
gone() { ! kill -0 "$1" 2>/dev/null; }

printf 'Marble\r\n2\r\n 1 \r\nEditor\r\n/usr/share/icons/editor.ico\r\n/usr/bin/editor\r\n2\r\nTerminal\r\n\r\n/usr/bin/xterm\r\ntrailing line\r\n' \
  >"$work/mastline.ini"
cp "$work/mastline.ini" "$work/old.ini"
printf '*VERSION 2*\r\n*TEXTURE*\r\nMarble\r\n*NUMENTRIES*\r\n2\r\n*STARTUPSTATE*\r\n0\r\n*YOURIQ*\r\n0\r\n*Begin*\r\n1\r\nEditor\r\n/usr/share/icons/editor.ico\r\n/usr/bin/editor\r\n2\r\nTerminal\r\n\r\n/usr/bin/xterm\r\n' \
  >"$work/expected.ini"

step "start revlift in a directory holding an old settings file"
(cd "$work" && exec "$revlift" 2>"$work/stderr") &
revlift_pid=$!
wait_for 30 has_window "^${caption}\$" || fail "no window captioned \"$caption\" appeared"
main="$(window_named "^${caption}\$")"

step "the window is mapped at its place and size: 6690 x 1890 twips at 5145, 1620 is 446 x 126 px at 343, 108, a client area of 440 x 106 within its frame"
info="$(xwininfo -id "$main")"
grep -q 'Map State: IsViewable' <<<"$info" || fail "the window is not mapped"
grep -q 'Width: 440$' <<<"$info" || fail "width is not 440: $info"
grep -q 'Height: 106$' <<<"$info" || fail "height is not 106: $info"
grep -q 'Absolute upper-left X:  343$' <<<"$info" || fail "left is not 343: $info"
grep -q 'Absolute upper-left Y:  108$' <<<"$info" || fail "top is not 108: $info"

step "it is a small utility window that the user cannot resize"
props="$(xprop -id "$main")"
grep -q '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_UTILITY' <<<"$props" || fail "not a utility window: $props"
grep -q 'program specified minimum size: 440 by 106' <<<"$props" || fail "no fixed minimum size: $props"
grep -q 'program specified maximum size: 440 by 106' <<<"$props" || fail "no fixed maximum size: $props"
grep -q '_NET_WM_ICON(CARDINAL)' <<<"$props" || fail "the window has no icon"

step "Convert (the button's centre, 368, 80) converts the file Text1 names by default"
xdotool mousemove --window "$main" 368 80 click 1
wait_for 20 same_bytes "$work/mastline.ini" "$work/expected.ini" ||
  fail "the file was not converted: $(od -c "$work/mastline.ini" | head -20)"
import -window root "$shots/revlift.png"

step "a second Convert finds a current file and leaves it byte for byte; no message"
xdotool mousemove --window "$main" 368 80 click 1
pid="$revlift_pid" settle # revlift has handled the click: a change or a message would be there now
same_bytes "$work/mastline.ini" "$work/expected.ini" || fail "a current file was changed"
has_window '^revlift$' && fail "a message was shown for a current file"

step "type a missing file into Text1 (its centre, 146, 95) and press Convert: a message, the window stays"
xdotool mousemove --window "$main" 146 95 click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$work/missing.ini"
xdotool mousemove --window "$main" 368 80 click 1
wait_for 20 has_window '^revlift$' || fail "no message box titled revlift appeared"
import -window root "$shots/revlift-failure.png"
grep -q "missing.ini" "$work/stderr" || fail "the report does not name the file"
[ -e "$work/missing.ini" ] && fail "a file was created for the missing path"
xwininfo -id "$main" | grep -q 'Map State: IsViewable' || fail "the window went away with the failure"

step "closing the message leaves the window open and the program running"
"$close_window" "$(window_named '^revlift$')" || fail "cannot close the message box"
wait_for 20 bash -c "! xdotool search --onlyvisible --name '^revlift\$' >/dev/null" || fail "the message box stays"
pid="$revlift_pid" settle
gone "$revlift_pid" && fail "revlift ended when its message was closed"
xwininfo -id "$main" | grep -q 'Map State: IsViewable' || fail "the window went away with the message"

step "the close box ends the program"
"$close_window" "$main" || fail "cannot close the window"
wait_for 20 gone "$revlift_pid" || fail "revlift still runs after its window was closed"
status=0
wait "$revlift_pid" || status=$?
revlift_pid=""
[ "$status" -eq 0 ] || fail "revlift ended with status $status"

step "as the menu entry starts it, with --user-settings, from another folder: Convert converts the user's file"
mkdir -p "$work/config/mastline" "$work/elsewhere"
cp "$work/old.ini" "$work/config/mastline/mastline.ini"
(cd "$work/elsewhere" && XDG_CONFIG_HOME="$work/config" exec "$revlift" --user-settings 2>"$work/stderr") &
revlift_pid=$!
wait_for 30 has_window "^${caption}\$" || fail "no window with --user-settings"
main="$(window_named "^${caption}\$")"
xdotool mousemove --window "$main" 368 80 click 1
wait_for 20 same_bytes "$work/config/mastline/mastline.ini" "$work/expected.ini" ||
  fail "the user's file was not converted: $(od -c "$work/config/mastline/mastline.ini" | head -5)"
[ -e "$work/elsewhere/mastline.ini" ] && fail "a file was made in the folder revlift was started from"
"$close_window" "$main" || fail "cannot close the window"
wait_for 20 gone "$revlift_pid" || fail "revlift still runs after its window was closed"
revlift_pid=""
echo "revlift end to end: passed; screenshots in $shots"

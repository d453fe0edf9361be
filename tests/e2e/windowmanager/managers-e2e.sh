#!/usr/bin/env bash
# managers-e2e.sh: the real MastlineBeta under one window manager, or none, on the running X server (see
# with-xvfb): the dialog's frame, its outer corner, stands where the centring puts it, and nothing but
# sentences for the user reaches stderr (no message of Qt's about the bar's own requests to the manager).
# Usage: managers-e2e.sh MASTLINEBETA none|openbox|xfwm4|i3
set -euo pipefail
program="$(realpath "$1")"
manager="$2"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame "managers-e2e $manager"
wm=""
e2e_cleanup() { if [ -n "$wm" ]; then end_group "$wm"; fi; }
e2e_details() { sed 's/^/bar stderr: /' "$work/stderr.log"; }

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# outer WINDOW: "x y" of the outermost window that holds WINDOW below the root: the manager's frame, or the
# window itself where nothing frames it.
outer() {
  local window="$1" parent root
  root="$(xwininfo -root | awk '/Window id:/ { print $4 }')"
  while parent="$(xwininfo -tree -id "$window" | awk '/Parent window id:/ { print $4 }')" &&
    [ -n "$parent" ] && [ "$((parent))" != "$((root))" ]; do
    window="$parent"
  done
  geometry "$window" | cut -d' ' -f1-2
}
outer_is() { [ "$(outer "$1")" = "$2" ]; }

step "$manager manages the screen"
case "$manager" in
none) ;;
openbox) openbox >"$work/wm.log" 2>&1 & wm=$! ;;
# xfwm4 reads its settings over a session bus.
xfwm4) setsid dbus-run-session -- xfwm4 --compositor=off >"$work/wm.log" 2>&1 & wm=$! ;;
i3)
  printf '%s\n' '# i3 config file (v4)' 'font pango:DejaVu Sans Mono 8' >"$work/i3.config"
  i3 -c "$work/i3.config" >"$work/wm.log" 2>&1 &
  wm=$!
  ;;
*) fail "unknown window manager $manager" ;;
esac
if [ -n "$wm" ]; then wait_for 10 wm_running || fail "$manager did not start: $(cat "$work/wm.log")"; fi

printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' Flat '*NUMENTRIES*' 1 '*STARTUPSTATE*' 0 '*YOURIQ*' 0 '*Begin*' \
  1 One '' '/bin/true' >"$work/mastline.ini"
mkdir -m 700 "$work/runtime"
(cd "$work" && XDG_RUNTIME_DIR="$work/runtime" exec "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
pid=$!
bar="$(bar_window)" || fail "the bar did not appear"

step "a right click on the bar opens the dialog; its outer corner is at the centred place, 277, 185"
at "$bar" 32 32 3
dialog="$(dialog_window)" || fail "no dialog after a right click on the bar"
wait_for 5 outer_is "$dialog" "277 185" ||
  fail "the dialog's outer corner is at $(outer "$dialog"), its client area at $(geometry "$dialog")"

step "Cancel closes it and the bar ends; stderr holds nothing that is not a sentence of the bar's"
at "$dialog" "$kCancelX" "$kCommandY"
wait_gone "$kDialogCaption" || fail "Cancel did not close the dialog"
stop_bar
if grep -v '^MastlineBeta: ' "$work/stderr.log" >"$work/other.log"; then
  fail "stderr holds lines that are not the bar's sentences: $(cat "$work/other.log")"
fi
step "passed"

#!/usr/bin/env bash
# openbox-e2e.sh: the dialog and revlift under a window manager that honours some hints and ignores others
# (openbox), on the running X server (see with-xvfb): neither has a taskbar or pager entry, the dialog is
# transient for the bar (also for the bar that Apply builds anew), and a minimised dialog comes back with a
# right click on the bar.
# Usage: openbox-e2e.sh MASTLINEBETA REVLIFT SCREENSHOT-DIR
set -euo pipefail
program="$(realpath "$1")"
revlift="$(realpath "$2")"
shots="$3"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

work="$(mktemp -d)"
pid=""
wm=""
revlift_pid=""
cleanup() {
  for process in "$pid" "$revlift_pid" "$wm"; do
    if [ -n "$process" ]; then kill "$process" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "openbox-e2e: FAILED: $*" >&2
  [ -f "$work/stderr.log" ] && sed 's/^/bar stderr: /' "$work/stderr.log" >&2
  exit 1
}
step() { echo "openbox-e2e: $*"; }

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
has_states() { # has_states WINDOW ATOM...: the window's _NET_WM_STATE holds every atom
  local states; states="$(xprop -id "$1" _NET_WM_STATE)"; shift
  for atom in "$@"; do grep -q "$atom" <<<"$states" || return 1; done
}
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | awk '/window id/ { print $NF }'; }
is_transient_for() { [ "$(transient_for "$1")" = "$(printf '0x%x' "$2")" ]; }
map_state() { xwininfo -id "$1" | awk '/Map State:/ { print $3 }'; }
is_mapped() { [ "$(map_state "$1")" = IsViewable ]; }
is_unmapped() { [ "$(map_state "$1")" = IsUnMapped ]; }
new_bar() { # new_bar OLD: a mapped bar window other than OLD
  local id; id="$(bar_window)" || return 1
  [ "$id" != "$1" ] && echo "$id"
}

printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' 'Metal' '*NUMENTRIES*' '2' '*STARTUPSTATE*' '0' '*YOURIQ*' '0' '*Begin*' \
  '1' 'First' '' '/bin/true' '2' 'Second' '' '/bin/true' >"$work/mastline.ini"

step "openbox manages the screen"
openbox >"$work/openbox.log" 2>&1 &
wm=$!
wait_for 10 wm_running || fail "openbox did not start"

step "a right click on the bar opens the dialog"
(cd "$work" && exec "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
pid=$!
bar="$(bar_window)" || fail "the bar did not appear"
at "$bar" 32 32 3
dialog="$(dialog_window)" || fail "no dialog after a right click on the bar"

step "the dialog has no taskbar or pager entry and is transient for the bar"
wait_for 10 has_states "$dialog" _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER ||
  fail "the dialog's states are: $(xprop -id "$dialog" _NET_WM_STATE)"
is_transient_for "$dialog" "$bar" || fail "the dialog is transient for $(transient_for "$dialog"), not the bar"
shoot "$shots/openbox-dialog.png"

step "minimised by the window manager, the dialog comes back with a right click on the bar"
xdotool windowminimize "$dialog"
wait_for 10 is_unmapped "$dialog" || fail "openbox did not minimise the dialog"
at "$bar" 32 32 1
pid="$wm" settle # the bar has handled the click (at), and openbox what the bar asked of it
is_unmapped "$dialog" || fail "a left click on the disabled bar brought the dialog back"
at "$bar" 32 150 3
wait_for 10 is_mapped "$dialog" || fail "a right click on the bar did not bring the dialog back"
has_states "$dialog" _NET_WM_STATE_HIDDEN && fail "the dialog came back still marked hidden"

step "Apply builds a new bar, and the dialog is transient for it"
at "$dialog" "$(centre 2280 1455)" "$kCommandY"
rebuilt="$(wait_for 10 new_bar "$bar" && new_bar "$bar")" || fail "Apply built no new bar window"
wait_for 10 is_transient_for "$dialog" "$rebuilt" ||
  fail "after Apply the dialog is transient for $(transient_for "$dialog"), not the new bar"
has_states "$dialog" _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER || fail "Apply lost the dialog's states"

step "Cancel closes the dialog"
at "$dialog" "$kCancelX" "$kCommandY"
wait_gone "$kDialogCaption" || fail "the dialog did not close"
kill "$pid"
pid=""

step "revlift has no taskbar or pager entry"
caption='Converts Rev <23 INI file to Rev >31'
(cd "$work" && exec "$revlift" 2>"$work/revlift.log") &
revlift_pid=$!
revlift_window() { xdotool search --onlyvisible --pid "$revlift_pid" --name "^${caption}\$" | head -n 1; }
wait_for 10 revlift_window || fail "revlift's window did not appear"
window="$(revlift_window)"
wait_for 10 has_states "$window" _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER ||
  fail "revlift's states are: $(xprop -id "$window" _NET_WM_STATE)"
shoot "$shots/openbox-revlift.png"
step "passed"

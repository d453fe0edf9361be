#!/usr/bin/env bash
# x11-helpers-e2e.sh: the wait for a window that never shows says what the still running bar does, on the
# running X server (see with-xvfb).
# Usage: x11-helpers-e2e.sh MASTLINEBETA
set -euo pipefail
program="$(realpath "$1")"
# shellcheck source=x11-helpers.sh
. "$(dirname "$0")/x11-helpers.sh"

e2e_frame "x11-helpers-e2e"
e2e_details() { echo "the report:"; cat "$work/report.log" 2>/dev/null || true; }

printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' Flat '*NUMENTRIES*' 1 '*STARTUPSTATE*' 0 '*YOURIQ*' 0 '*Begin*' \
  1 One '' '/bin/true' >"$work/mastline.ini"
(cd "$work" && exec "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
pid=$!
bar="$(bar_window)" || fail "the bar did not appear: $(cat "$work/stderr.log")"

step "a title the bar never shows: the wait fails and names the bar's threads and windows"
found=0
named_window 'No such window' >"$work/found.log" 2>"$work/report.log" || found=$?
[ "$found" = 1 ] || fail "the wait for a window that never shows ended with status $found"
[ ! -s "$work/found.log" ] || fail "the wait printed a window: $(cat "$work/found.log")"
grep -q "^no visible window titled \"No such window\" in 10 s;" "$work/report.log" || fail "the report names no title"
# The main thread carries the program's name and the process's id; an idle bar sleeps in its event loop.
grep -qE "^  MastlineBeta \\($pid\\): state S, waiting in [a-z_]+" "$work/report.log" ||
  fail "the report does not say what the bar's main thread does"
grep -qx "  $bar \"Form1\": IsViewable" "$work/report.log" || fail "the report does not name the bar's window"
step "passed"

#!/usr/bin/env bash
# sanitized-e2e.sh: one pass of the real programs, built with AddressSanitizer, on the running X server.
# Usage: sanitized-e2e.sh MASTLINEBETA REVLIFT CLOSE-WINDOW EXAMPLES-DIR LSAN-SUPPRESSIONS
# The bar starts on a copy of the example settings, starts a program with a double click, takes OK in the
# dialog and ends by ShutDown; revlift converts an old file and ends by its close box. Any sanitizer report
# (written to files, so that a report in a child process counts too) or a status other than 0 fails it.
set -euo pipefail
program="$(realpath "$1")"
revlift="$(realpath "$2")"
close_window="$3"
examples="$4"
suppressions="$5"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame "sanitized-e2e"
reports="$work/reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
messages=()
e2e_cleanup() { for window in "${messages[@]}"; do xdotool windowkill "$window" 2>/dev/null || true; done; }
e2e_details() { for report in "$reports"/*; do [ -f "$report" ] && cat "$report"; done; }

# started_window: the window of the Hello button's program, which is no child of the bar.
started_window() { xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1 | grep .; }

# no_reports WHAT: fails when a sanitizer has written a report.
no_reports() {
  if compgen -G "$reports/*" >/dev/null; then fail "a sanitizer reported an error after $1"; fi
}

# ended_cleanly WHAT PID: waits for the process and fails unless it ended with status 0.
ended_cleanly() {
  local status=0
  wait_for 20 bash -c "! kill -0 $2 2>/dev/null" || fail "$1 did not end"
  wait "$2" || status=$?
  [ "$status" = 0 ] || fail "$1 ended with status $status"
}

read -r screen_w _ < <(screen_size)
base=$((screen_w - 32))

step "the bar starts on a copy of the example settings"
cp -r "$examples" "$work/run"
(cd "$work/run" && exec "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
pid=$!
bar="$(bar_window)" || fail "the bar window was not mapped: $(cat "$work/stderr.log")"
settle
no_reports "the start"

step "a double click on the fourth button (Hello) starts its program, whose window appears"
double_click "$base" $(((2 + 3) * 64 + 32))
wait_for 20 started_window || fail "the Hello button's program did not show its window"
mapfile -t messages < <(xdotool search --onlyvisible --name '^xmessage$')
settle
no_reports "the launch"

step "a right click opens the dialog, and OK saves the file and rebuilds the bar"
at "$bar" 32 32 3
dialog="$(dialog_window)" || fail "a right click on the bar's logo did not open the dialog"
settle
at "$dialog" "$kOkX" "$kCommandY"
wait_gone "$kDialogCaption" || fail "OK did not close the dialog"
bar="$(bar_window)" || fail "the rebuilt bar did not appear"
grep -q 'xmessage -center' "$work/run/mastline.ini" || fail "OK lost the buttons: $(cat "$work/run/mastline.ini")"
settle
no_reports "OK"

step "ShutDown ends the bar with status 0 and no leak"
at "$bar" 32 32 3
dialog="$(dialog_window)" || fail "the dialog did not open again"
settle
at "$dialog" "$kShutDownX" "$kCommandY"
bar_pid="$pid"
pid=""
ended_cleanly "the bar" "$bar_pid"
no_reports "the bar's end"

step "revlift converts an old settings file and its close box ends it with status 0 and no leak"
mkdir -p "$work/old"
printf 'Flat\r\n1\r\n1\r\nEditor\r\n\r\n/usr/bin/editor\r\n' >"$work/old/mastline.ini"
caption='Converts Rev <23 INI file to Rev >31'
(cd "$work/old" && exec "$revlift" 2>"$work/revlift.err") &
pid=$!
main="$(named_window "$caption")" || fail "no revlift window"
settle
at "$main" 368 80
wait_for 20 grep -q '^\*VERSION 2\*' "$work/old/mastline.ini" || fail "revlift did not convert the file"
"$close_window" "$main" || fail "cannot close the revlift window"
revlift_pid="$pid"
pid=""
ended_cleanly "revlift" "$revlift_pid"
no_reports "revlift"
step "passed"

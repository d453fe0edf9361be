#!/usr/bin/env bash
# files-e2e.sh: both programs against settings files that they must not use as they stand, on the running
# X server (see with-xvfb).
# Usage: files-e2e.sh MASTLINEBETA REVLIFT CLOSE-WINDOW SCREENSHOT-DIR FIFO|READONLY|FOREIGN
#   FIFO      a FIFO named mastline.ini: the bar reports it and ends with status 1, revlift reports it and stays
#   READONLY  a read-only file (run as an unprivileged user): OK and Convert report it and leave it; the
#             dialog keeps its edits and revlift its window
#   FOREIGN   a file given to another user, one every user may write, one in a folder every user may write:
#             the bar takes no buttons from it, names the fix and ends with status 1; the file stays
set -euo pipefail
program="$1"; revlift="$2"; close_window="$3"; shots="$4"; mode="$5"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

kNobody=65534
kRevliftCaption='Converts Rev <23 INI file to Rev >31'
work="$(mktemp -d)"
chmod 755 "$work"
pid=""
stop() {
  [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  pid=""
}
trap 'stop; rm -rf "$work"' EXIT

fail() {
  echo "files-e2e $mode: FAILED: $*" >&2
  [ -f "$work/stderr.log" ] && sed 's/^/  stderr: /' "$work/stderr.log" >&2
  exit 1
}
step() { echo "files-e2e $mode: $*"; }

# start BINARY FOLDER [unprivileged]: starts a program in FOLDER, as nobody when asked and the tests run
# as root (so that permissions count); its pid is pid.
start() {
  local binary="$1" folder="$2" user="${3:-}"
  if [ -n "$user" ] && [ "$(id -u)" = 0 ]; then
    (cd "$folder" && exec setpriv --reuid=$kNobody --regid=$kNobody --clear-groups env HOME=/tmp "$binary" \
      >"$work/stdout.log" 2>"$work/stderr.log") &
  else
    (cd "$folder" && exec "$binary" >"$work/stdout.log" 2>"$work/stderr.log") &
  fi
  pid=$!
}

# give PATH...: hands the paths to nobody when the tests run as root.
give() { if [ "$(id -u)" = 0 ]; then chown -R $kNobody:$kNobody "$@"; fi; }

# message TITLE: the visible message box of the running program with this title.
message() { named_window "$1"; }

# close_message TITLE: closes the message box and waits until it is gone.
close_message() {
  local box; box="$(message "$1")" || fail "no message titled $1"
  "$close_window" "$box" || fail "cannot close the message titled $1"
  wait_gone "$1" || fail "the message titled $1 stays"
}

# ends_with STATUS: after its message is closed, the program ends with this status.
ends_with() {
  close_message "$kNoticeTitle"
  wait_ended 10 || fail "the program did not end after its message"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" = "$1" ] || fail "the program ended with status $status, not $1"
}

settings_file() { # settings_file PATH: a valid settings file with one button that leaves a mark
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' 'Flat' '*NUMENTRIES*' '1' '*STARTUPSTATE*' '0' '*YOURIQ*' '0' \
    '*Begin*' '1' 'Planted' '' "/bin/touch $work/planted" >"$1"
}
old_file() { printf '%s\r\n' 'Marble' '1' '1' 'Editor' '' '/usr/bin/editor' >"$1"; }

revlift_window() { named_window "$kRevliftCaption"; }

# convert_fails_and_window_stays WINDOW SHOT: presses Convert (the button's centre) and expects a message while the window stays.
convert_fails_and_window_stays() {
  local main="$1"
  xdotool mousemove --window "$main" 368 80 click 1
  message revlift >/dev/null || fail "no message titled revlift after Convert"
  shoot "$shots/$2.png"
  close_message revlift
  kill -0 "$pid" 2>/dev/null || fail "revlift ended with its message"
  xwininfo -id "$main" | grep -q 'Map State: IsViewable' || fail "revlift's window went away"
}

fifo() {
  mkfifo "$work/mastline.ini"
  step "the bar on a FIFO named mastline.ini does not wait on it: a message, then status 1"
  start "$program" "$work"
  message "$kNoticeTitle" >/dev/null || fail "no message: the bar is stuck on the FIFO or ended silently"
  grep -q "\"$work/mastline.ini\" cannot be read: it is a FIFO (named pipe), not a regular file" "$work/stderr.log" ||
    fail "the message does not name the FIFO"
  [ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name '^Form1$')" ] || fail "the bar was shown"
  shoot "$shots/files-fifo-bar.png"
  ends_with 1

  step "revlift's Convert on the FIFO reports it and keeps its window"
  start "$revlift" "$work"
  main="$(revlift_window)" || fail "revlift's window did not appear"
  convert_fails_and_window_stays "$main" files-fifo-revlift
  grep -q "it is a FIFO (named pipe), not a regular file" "$work/stderr.log" || fail "revlift's message does not say FIFO"
  [ -p "$work/mastline.ini" ] || fail "the FIFO was replaced"
  stop
}

readonly_file() {
  local folder="$work/home"
  mkdir "$folder"
  settings_file "$folder/mastline.ini"
  cp "$folder/mastline.ini" "$work/before.ini"
  chmod 444 "$folder/mastline.ini"
  give "$folder"
  cp "$program" "$revlift" "$work/" # wherever the build lives, the unprivileged user can run these copies

  step "OK on a read-only file: the save is reported, the file stays, the dialog stays open with its edit"
  start "$work/$(basename "$program")" "$folder" unprivileged
  bar="$(bar_window)" || fail "the bar did not start on the read-only file"
  xdotool mousemove --window "$bar" 32 32 click 3
  dialog="$(dialog_window)" || fail "a right click did not open the dialog"
  settle
  at "$dialog" 30 "$kTabY"
  at "$dialog" $(((225 + 3000 + 240 + 400) / kTwipsPerPixel)) $(((450 + 2700 + 750 + 127) / kTwipsPerPixel)) # Metal
  at "$dialog" "$kOkX" "$kCommandY"
  message "$kNoticeTitle" >/dev/null || fail "no message after OK on a read-only file"
  shoot "$shots/files-readonly-ok.png"
  grep -q "The settings cannot be saved to \"$folder/mastline.ini\": .*the file is read-only" "$work/stderr.log" ||
    fail "the message does not say that the file is read-only"
  cmp -s "$folder/mastline.ini" "$work/before.ini" || fail "the read-only file was changed"
  close_message "$kNoticeTitle"
  dialog="$(dialog_window)" || fail "the dialog closed with the failed save"

  step "made writable, the next OK saves the edit the dialog kept"
  chmod 644 "$folder/mastline.ini"
  at "$dialog" "$kOkX" "$kCommandY"
  wait_gone "$kDialogCaption" || fail "OK did not close the dialog once the file was writable"
  [ "$(sed -n 3p "$folder/mastline.ini" | tr -d '\r')" = Metal ] || fail "the saved file lacks the kept edit"
  stop

  step "revlift's Convert on a read-only old file: reported, the file stays, the window stays"
  old_file "$folder/mastline.ini"
  cp "$folder/mastline.ini" "$work/before.ini"
  chmod 444 "$folder/mastline.ini"
  give "$folder/mastline.ini"
  start "$work/$(basename "$revlift")" "$folder" unprivileged
  main="$(revlift_window)" || fail "revlift's window did not appear"
  convert_fails_and_window_stays "$main" files-readonly-revlift
  grep -q "the file is read-only" "$work/stderr.log" || fail "revlift's message does not say read-only"
  cmp -s "$folder/mastline.ini" "$work/before.ini" || fail "revlift changed the read-only file"
  stop
}

# refused WHAT FOLDER FIX: the bar refuses the file in FOLDER with a sentence naming the FIX, ends with
# status 1, and started nothing; the file is byte for byte as it was.
refused() {
  local what="$1" folder="$2" fix="$3"
  step "$what: no buttons taken, the fix named, status 1"
  cp "$folder/mastline.ini" "$work/before.ini"
  start "$program" "$folder"
  message "$kNoticeTitle" >/dev/null || fail "$what: no message"
  [ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name '^Form1$')" ] || fail "$what: the bar was shown"
  grep -qF "The settings file \"$folder/mastline.ini\" (owner " "$work/stderr.log" || fail "$what: the file is not named"
  grep -qF "$fix" "$work/stderr.log" || fail "$what: the sentence lacks \"$fix\""
  shoot "$shots/files-foreign-$4.png"
  ends_with 1
  cmp -s "$folder/mastline.ini" "$work/before.ini" || fail "$what: the file was changed"
  [ ! -e "$work/planted" ] || fail "$what: the planted program ran"
}

foreign() {
  [ "$(id -u)" = 0 ] || { echo "files-e2e FOREIGN: needs root to give a file to another user" >&2; exit 1; }
  mkdir "$work/given" "$work/open" "$work/shared"
  settings_file "$work/given/mastline.ini"
  chown $kNobody:$kNobody "$work/given/mastline.ini"
  refused "a file owned by nobody" "$work/given" "chown root \"$work/given/mastline.ini\"" given

  settings_file "$work/open/mastline.ini"
  chmod 666 "$work/open/mastline.ini"
  refused "a file every user may write" "$work/open" "chmod o-w \"$work/open/mastline.ini\"" open

  settings_file "$work/shared/mastline.ini"
  chmod 777 "$work/shared"
  refused "a folder every user may write" "$work/shared" "chmod o-w \"$work/shared\"" shared

  step "with the sticky bit on that folder and group write on the file, the bar starts with its button"
  chmod 1777 "$work/shared"
  chmod 664 "$work/shared/mastline.ini"
  start "$program" "$work/shared"
  bar_window >/dev/null || fail "the bar did not start on a file in a sticky folder"
  stop

  step "revlift converts a file of another user as before"
  old_file "$work/given/mastline.ini"
  chown $kNobody:$kNobody "$work/given/mastline.ini"
  start "$revlift" "$work/given"
  main="$(revlift_window)" || fail "revlift's window did not appear"
  xdotool mousemove --window "$main" 368 80 click 1
  converted() { head -n 1 "$1" | grep -q 'VERSION 2'; }
  wait_for 10 converted "$work/given/mastline.ini" || fail "revlift did not convert the file"
  stop
}

case "$mode" in
FIFO) fifo ;;
READONLY) readonly_file ;;
FOREIGN) foreign ;;
*) fail "unknown mode $mode" ;;
esac
step "passed"

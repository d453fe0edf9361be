#!/usr/bin/env bash
# drops-e2e.sh: drops on the bar of the real MastlineBeta on the running X server (see with-xvfb), made by a
# raw XDND source: the source hears that the drop is done at once, whether the bar refuses it with a message
# box or takes it into the configuration dialog.
# Usage: drops-e2e.sh MASTLINEBETA XDND-SOURCE ART-DIR SCREENSHOT-DIR OTHER-COMPUTER|FULL-BAR|LOCAL-FILE
#   OTHER-COMPUTER  a file:// address of another computer is refused with a message box
#   FULL-BAR        a local file dropped on a bar of 15 buttons is refused with a message box
#   LOCAL-FILE      a local file dropped on the bar opens the dialog with it on the Button Configuration page
set -euo pipefail
program="$(realpath "$1")"
source_program="$(realpath "$2")"
art="$3"
shots="$4"
mode="$5"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame "drops-e2e $mode"
e2e_details() {
  for log in "$work"/stderr.log "$work"/source.out "$work"/source.err; do
    [ -s "$log" ] && sed "s|^|$(basename "$log"): |" "$log"
  done
}

# The title of the bar's message boxes about a drop.
kDropTitle=MastlineBeta
# Long enough for a loaded machine to answer a drop, far shorter than anyone would take to close a box.
kFinishedWithin=3

# settings COUNT: writes mastline.ini with COUNT buttons in the start directory (no icons; programs that
# are never started).
settings() {
  local k
  {
    printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' Flat '*NUMENTRIES*' "$1" '*STARTUPSTATE*' 0 '*YOURIQ*' 0 '*Begin*'
    for k in $(seq 1 "$1"); do printf '%s\r\n' "$k" "Button $k" "" "/bin/true"; done
  } >"$work/mastline.ini"
}

start_bar() {
  (cd "$work" && exec "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
  bar="$(bar_window)" || fail "the bar window was not mapped"
  settle
}

# drop ADDRESS...: the source drops a text/uri-list of the addresses on the logo and must hear XdndFinished
# within the bound; its output is kept in source.out and source.err.
drop() {
  printf '%s\r\n' "$@" >"$work/uri-list"
  if ! "$source_program" "$bar" 32 32 "$work/uri-list" "$kFinishedWithin" >"$work/source.out" 2>"$work/source.err"; then
    fail "the drop of $* was not finished within $kFinishedWithin s: $(cat "$work/source.err")"
  fi
  sed 's/^/  /' "$work/source.out"
}

# refused_drop NAME SENTENCE ADDRESS...: the drop is finished while the bar's message box about it is open,
# and the bar says SENTENCE; the screenshot NAME.png shows the box, which is then closed.
refused_drop() {
  local name="$1" sentence="$2" box
  shift 2
  drop "$@"
  if ! box="$(named_window "$kDropTitle")"; then
    no_window "$kDialogCaption" || fail "the drop of $* opened the configuration dialog, not a message box"
    fail "no \"$kDropTitle\" message box opened after the drop of $*"
  fi
  grep -qF "$sentence" "$work/stderr.log" || fail "the bar did not say \"$sentence\" about the drop of $*"
  no_window "$kDialogCaption" || fail "the refused drop of $* opened the configuration dialog as well"
  shoot "$shots/$name.png" || fail "no screenshot"
  xdotool windowfocus --sync "$box" key Return
  wait_gone "$kDropTitle" || fail "the message box about the drop of $* could not be closed with Return"
}

other_computer() {
  step "a drop of an address on another computer is finished at once, while the bar's message box is open"
  settings 2
  start_bar
  refused_drop other-computer "is not a file on this computer" "file://elsewhere.invalid/x"
}

full_bar() {
  step "a drop on a full bar (15 buttons) is finished at once, while the bar's message box is open"
  touch "$work/notes.txt"
  settings 15
  start_bar
  refused_drop full-bar "The bar is full" "file://$work/notes.txt"
}

local_file() {
  step "a drop of a local file is finished and accepted, and the dialog opens on its Button Configuration page"
  touch "$work/notes.txt"
  settings 2
  start_bar
  drop "file://$work/notes.txt"
  grep -q '^xdnd-source: finished .*: accepted' "$work/source.out" ||
    fail "the bar did not accept the drop of a local file"
  dialog="$(dialog_window)" || fail "the drop of a local file did not open the configuration dialog"
  no_window "$kDropTitle" || fail "the drop of a local file opened a message box: $(cat "$work/stderr.log")"
  read -r dx dy _ _ < <(geometry "$dialog")
  read -r cx cy <<<"$kCreatePicture"
  wait_for 10 shows_like "$shots/local-file.png" $((dx + cx)) $((dy + cy)) "$art/configbuttons/07.png" ||
    fail "the dialog does not show its Button Configuration page (no Create button; see $shots/local-file.png)"
}

case "$mode" in
  OTHER-COMPUTER) other_computer ;;
  FULL-BAR) full_bar ;;
  LOCAL-FILE) local_file ;;
  *) fail "unknown mode $mode" ;;
esac

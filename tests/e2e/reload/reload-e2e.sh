#!/usr/bin/env bash
# reload-e2e.sh: the real MastlineBeta follows its mastline.ini while it runs (see with-xvfb).
# Usage: reload-e2e.sh MASTLINEBETA ART-DIR SCREENSHOT-DIR SED|RENAME|BAD|REMOVED
#   SED      sed -i changes the texture and the count: the bar shows the new logo and height
#   RENAME   a file renamed over the settings file, as editors and git do, and then another: both followed
#   BAD      a half-written file is told on stderr and the bar keeps what it shows; the finished file shows
#   REMOVED  a removed file is told on stderr and the bar keeps what it shows; the file's return shows
set -euo pipefail
program="$1"
art="$2"
shots="$3"
mode="$4"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame "reload-e2e $mode"
e2e_details() { echo "the bar's stderr:"; cat "$work/stderr.log"; }

read -r screen_w _ < <(screen_size)
base=$((screen_w - 64))

# settings_text TEXTURE COUNT: a settings file of COUNT buttons without icons or programs.
settings_text() {
  local k
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' "$1" '*NUMENTRIES*' "$2" '*STARTUPSTATE*' 0 '*YOURIQ*' 0 '*Begin*'
  for k in $(seq 1 "$2"); do printf '%s\r\n' "$k" "Button $k" "" ""; done
}

start_bar() {
  (cd "$work" && exec "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
  bar="$(bar_window)" || fail "the bar window was not mapped"
}

logo_png() { printf '%s/form1buttons/%02d.png' "$art" "$1"; }
kFlatLogo=1
kMetalLogo=6
kMarbleLogo=11

# shows TEXTURE-LOGO COUNT: the bar shows this logo picture and is as tall as logo, clock, COUNT buttons
# and the recycler.
shows() {
  height_is "$bar" $((($2 + 3) * 64)) && shows_picture "$shots/reload-$mode.png" "$base" 0 "$(logo_png "$1")"
}
wait_shows() { wait_for 5 shows "$@"; }
said() { grep -q -- "$1" "$work/stderr.log"; }

# now_shows TEXTURE-LOGO COUNT: as shows, on the bar's window as it is now: a reload builds it anew.
now_shows() { bar="$(visible_window Form1)" && shows "$@"; }

sed_edit() {
  step "the bar starts Flat with three buttons"
  settings_text Flat 3 >"$work/mastline.ini"
  start_bar
  wait_shows "$kFlatLogo" 3 || fail "the bar did not start Flat with three buttons"

  step "sed -i makes it Marble with two buttons: the bar shows them within the bound"
  sed -i -e 's/^Flat\r$/Marble\r/' -e '5s/^3\r$/2\r/' "$work/mastline.ini"
  wait_for 5 now_shows "$kMarbleLogo" 2 || fail "the bar does not show the edited file"
  running || fail "the bar ended"
}

rename_edit() {
  step "the bar starts Flat with two buttons"
  settings_text Flat 2 >"$work/mastline.ini"
  start_bar
  wait_shows "$kFlatLogo" 2 || fail "the bar did not start"

  step "a Metal file of four buttons renamed over it shows"
  settings_text Metal 4 >"$work/.mastline.ini.new"
  mv "$work/.mastline.ini.new" "$work/mastline.ini"
  wait_for 5 now_shows "$kMetalLogo" 4 || fail "the renamed file does not show"

  step "the next edit in place, to Marble with one button, shows too"
  settings_text Marble 1 >"$work/mastline.ini"
  wait_for 5 now_shows "$kMarbleLogo" 1 || fail "the edit after the rename does not show"
}

bad_file() {
  step "the bar starts Metal with three buttons"
  settings_text Metal 3 >"$work/mastline.ini"
  start_bar
  wait_shows "$kMetalLogo" 3 || fail "the bar did not start"

  step "a half-written file: a sentence on stderr, and the bar keeps its buttons"
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' 'Marble' >"$work/mastline.ini"
  wait_for 5 said "cannot be used" || fail "nothing was said of the half-written file"
  now_shows "$kMetalLogo" 3 || fail "the bar did not keep what it showed"
  running || fail "the bar ended"

  step "the finished file shows"
  settings_text Marble 2 >"$work/mastline.ini"
  wait_for 5 now_shows "$kMarbleLogo" 2 || fail "the finished file does not show"
}

removed_file() {
  step "the bar starts Marble with two buttons"
  settings_text Marble 2 >"$work/mastline.ini"
  start_bar
  wait_shows "$kMarbleLogo" 2 || fail "the bar did not start"

  step "the file removed: a sentence on stderr, and the bar keeps its buttons"
  rm "$work/mastline.ini"
  wait_for 5 said "was removed" || fail "nothing was said of the removal"
  now_shows "$kMarbleLogo" 2 || fail "the bar did not keep what it showed"

  step "the file back with three Flat buttons shows"
  settings_text Flat 3 >"$work/mastline.ini"
  wait_for 5 now_shows "$kFlatLogo" 3 || fail "the file's return does not show"
}

case "$mode" in
SED) sed_edit ;;
RENAME) rename_edit ;;
BAD) bad_file ;;
REMOVED) removed_file ;;
*) fail "unknown mode" ;;
esac
step "passed"

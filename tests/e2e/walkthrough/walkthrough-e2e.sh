#!/usr/bin/env bash
# walkthrough-e2e.sh: a new user's first session with the real MastlineBeta on the running X server (see
# with-xvfb): from an empty start directory and a fresh home, set up one button with the mouse and the
# keyboard, use it, tuck the bar, shut it down and start it again.
# Usage: walkthrough-e2e.sh MASTLINEBETA PROBE-PROGRAM ART-DIR SCREENSHOT-DIR
set -euo pipefail
program="$(realpath "$1")"
probe_built="$(realpath "$2")"
art="$3"
shots="$4"
mkdir -p "$shots"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../support/x11-helpers.sh
. "$here/../../support/x11-helpers.sh"

e2e_frame walkthrough
# A failure shows what each run of the bar wrote on stderr.
e2e_details() { for log in "$work"/stderr-*.log; do [ -s "$log" ] && sed "s|^|$(basename "$log"): |" "$log"; done; }

read -r screen_w screen_h < <(screen_size)
base=$((screen_w - 32)) # the middle of the bar's column

start="$work/start"
home="$work/home"
out="$work/probe-records.txt"
mkdir -p "$start" "$home" "$work/tools"
# The probe gets a short path without spaces, as a user's program would have; the icon is a real ICO file.
probe="$work/tools/probe"
cp "$probe_built" "$probe"
icon="$work/tools/sail.ico"
convert -size 48x48 gradient:royalblue-gold -alpha off "$work/tools/sail.png" || fail "the icon could not be drawn"
convert "$work/tools/sail.png" "$icon" || fail "the icon could not be written as an ICO file"

run=0
# start_bar: starts the bar in the start directory with only the fresh home for its environment's state.
start_bar() {
  run=$((run + 1))
  (cd "$start" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$home" \
    MASTLINE_PROBE_OUT="$out" "$program" >"$work/stdout-$run.log" 2>"$work/stderr-$run.log") &
  pid=$!
}


# The settings file that OK writes for the one button, byte for byte, CR LF line ends.
printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' 'Flat' '*NUMENTRIES*' '1' '*STARTUPSTATE*' '0' '*YOURIQ*' '0' \
  '*Begin*' '1' 'Sail' "$icon" "$probe walkthrough" >"$work/expected.ini"

step "first start in an empty directory: the notice says that no settings file was found, and where"
start_bar
notice="$(named_window "$kNoticeTitle")" || fail "no \"$kNoticeTitle\" notice appeared at the first start"
grep -qF "No settings file was found in \"$start\"" "$work/stderr-1.log" ||
  fail "the notice does not name the start directory"
xdotool windowfocus --sync "$notice" key Return
wait_gone "$kNoticeTitle" || fail "the notice could not be dismissed with Return"

step "after the notice the bar shows without buttons (logo, clock, recycler) and no file has been written"
bar="$(bar_window)" || fail "the bar did not appear after the notice"
read -r x y w h < <(geometry "$bar")
[ "$x $y $w $h" = "$((screen_w - 64)) 0 64 192" ] || fail "the empty bar is at $x,$y, ${w}x$h, not full-length 64x192"
[ -z "$(ls -A "$start")" ] || fail "the first start wrote into the start directory: $(ls -A "$start")"

step "a right click on the logo opens the dialog"
at "$bar" 32 32 3
dialog="$(dialog_window)" || fail "a right click on the logo did not open the dialog"
settle

step "the \"Button Configuration\" tab shows the list page with its Create button"
at "$dialog" "$kButtonsTabX" "$kTabY"
read -r dx dy _ _ < <(geometry "$dialog")
shoot "$shots/1-buttons-page.png" || fail "no screenshot"
read -r cx cy <<<"$kCreatePicture"
same_pixels "$shots/1-buttons-page.png" $((dx + cx)) $((dy + cy)) "$art/configbuttons/07.png" ||
  fail "the Create button does not show on the \"Button Configuration\" page"

step "Create, then a name, a program and an icon typed in, and Set"
# shellcheck disable=SC2086 # each position is two words, x and y
at "$dialog" $kCreateButton
# shellcheck disable=SC2086
type_into "$dialog" $kNameBox "Sail"
# shellcheck disable=SC2086
type_into "$dialog" $kPathBox "$probe walkthrough"
# shellcheck disable=SC2086
type_into "$dialog" $kIconBox "$icon"
shoot "$shots/2-new-button-typed.png"
# shellcheck disable=SC2086
at "$dialog" $kSetButton
[ -z "$(ls -A "$start")" ] || fail "Set wrote into the start directory before OK"

step "OK closes the dialog and writes mastline.ini with the new button, nothing else in the directory"
at "$dialog" "$kOkX" "$kCommandY"
wait_gone "$kDialogCaption" || fail "OK did not close the dialog"
[ -f "$start/mastline.ini" ] || fail "OK did not create mastline.ini in the start directory"
cmp -s "$start/mastline.ini" "$work/expected.ini" ||
  fail "after OK mastline.ini holds:"$'\n'"$(cat -A "$start/mastline.ini")"
[ "$(ls -A "$start")" = mastline.ini ] || fail "the start directory holds more than the file: $(ls -A "$start")"
cp "$start/mastline.ini" "$work/saved.ini"

step "the rebuilt bar is one button taller, and the new button shows its icon"
wait_for 5 not_viewable "$bar" || fail "the bar before OK stays"
bar="$(bar_window)" || fail "the rebuilt bar did not appear"
read -r x y w h < <(geometry "$bar")
[ "$x $y $w $h" = "$((screen_w - 64)) 0 64 256" ] || fail "the bar with one button is at $x,$y, ${w}x$h, not 64x256"
# The icon sits 8 pixels in from the face's corner: (64 - 48) / 2. Icons load in the background.
wait_for 10 shows_like "$shots/3-bar-after-ok.png" $((screen_w - 64 + 8)) $((2 * 64 + 8)) "$work/tools/sail.png" ||
  fail "the new button's face does not show its icon"

step "a double click on the new button starts the probe with its argument"
xdotool mousemove --sync "$base" $((2 * 64 + 32)) click --repeat 2 --delay 80 1
wait_records "$out" 1 || true
[ "$(records "$out")" = 1 ] || fail "the double click started the probe $(records "$out") times, not once"
grep -qx 'arg=walkthrough' "$out" || fail "the probe did not get its argument: $(grep '^arg' "$out")"

step "dragging the logo down tucks the bar: only the logo shows at the foot of the screen"
tucked=$((screen_h - 64))
press_at "$base" 32
# The steps differ, so that no move lands where the one before it did; the last ones go past the limit.
for cursor in 182 342 $((screen_h - 68)) $((screen_h - 8)) $((screen_h - 1)); do
  xdotool mousemove --sync "$base" "$cursor"
  settle
done
top="$(wait_top "$bar" "$tucked")" || fail "the dragged bar's top is $top, not $tucked"
xdotool mouseup 1
settle
top="$(wait_top "$bar" "$tucked")" || fail "the bar moved after the release (top $top)"
shoot "$shots/4-bar-tucked.png"
same_pixels "$shots/4-bar-tucked.png" $((screen_w - 64)) "$tucked" "$art/form1buttons/01.png" ||
  fail "what shows at the foot of the screen is not the Flat logo"

step "a right click on the tucked logo and ShutDown end the program, and the file stays as OK wrote it"
xdotool mousemove --sync "$base" $((screen_h - 32)) click 3
dialog="$(dialog_window)" || fail "a right click on the tucked logo did not open the dialog"
settle
at "$dialog" "$kShutDownX" "$kCommandY"
wait_ended 5 || fail "ShutDown did not end the program"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 0 ] || fail "ShutDown ended the program with status $status, not 0"
cmp -s "$start/mastline.ini" "$work/saved.ini" || fail "ShutDown changed mastline.ini"

step "the next start shows the same bar, full-length as saved, without a notice"
start_bar
bar="$(bar_window)" || fail "the bar did not appear at the second start"
read -r x y w h < <(geometry "$bar")
[ "$x $y $w $h" = "$((screen_w - 64)) 0 64 256" ] || fail "the second start's bar is at $x,$y, ${w}x$h, not 64x256"
settle # the start is over: a notice would show by now
[ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name "^$kNoticeTitle\$" 2>/dev/null)" ] ||
  fail "the second start showed the first-start notice"
shoot "$shots/5-bar-restarted.png"
# The clock changes from one minute to the next, so the logo and the rows below the clock are compared.
left=$((screen_w - 64))
same_region "$shots/3-bar-after-ok.png" "$shots/5-bar-restarted.png" "64x64+$left+0" ||
  fail "the logo differs from the one before the shutdown"
same_region "$shots/3-bar-after-ok.png" "$shots/5-bar-restarted.png" "64x128+$left+128" ||
  fail "the user button or the recycler differs from the one before the shutdown"
grep -q '^MastlineBeta: ' "$work/stderr-2.log" && fail "the second start reported: $(grep '^MastlineBeta: ' "$work/stderr-2.log")"
stop_bar
cmp -s "$start/mastline.ini" "$work/saved.ini" || fail "the second run changed mastline.ini"

step "the settings file is all the state kept: the start directory holds only it, the home stays empty"
[ "$(ls -A "$start")" = mastline.ini ] || fail "the start directory holds: $(ls -A "$start")"
[ -z "$(ls -A "$home")" ] || fail "the bar wrote into the home directory: $(find "$home" -mindepth 1)"
step "passed"

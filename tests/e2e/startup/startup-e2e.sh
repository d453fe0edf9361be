#!/usr/bin/env bash
# startup-e2e.sh: how the real programs start, on the running X server (see with-xvfb).
# Usage: startup-e2e.sh MASTLINEBETA REVLIFT SOURCE-DIR SCREENSHOT-DIR OPTIONS|GONE|LOCK|FOLDERS|IDENTITY|TILING
#   OPTIONS   --help, --version and unknown options of both programs without a display; no display or
#             one that refuses is a sentence and status 1; the man pages name every option
#   GONE      a start directory that was removed: the bar says so in a message box and ends with status 1,
#             revlift asks for a path
#   LOCK      one bar per settings folder, whatever XDG_RUNTIME_DIR says; another folder side by side; a
#             start after kill -9; the lock file goes with the bar
#   FOLDERS   --settings-dir DIR and its faults; --user-settings made by the first save, not at start, and
#             under umask 000 made so that the next start takes it
#   IDENTITY  WM_CLASS of the bar, its dialog and revlift, also when started through another name
#   TILING    under i3 with a minimal configuration: a floating, sticky column at the right edge, above
#             the tiled windows, that the logo drags
set -euo pipefail
program="$(realpath "$1")"
revlift="$(realpath "$2")"
source_dir="$3"
shots="$4"
mode="$5"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

work="$(mktemp -d)"
pids=()
stop_all() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT

fail() {
  echo "startup-e2e $mode: FAILED: $*" >&2
  for log in "$work"/*.err; do [ -s "$log" ] && sed "s|^|$(basename "$log"): |" "$log" >&2; done
  exit 1
}
step() { echo "startup-e2e $mode: $*"; }

read -r screen_w _ < <(screen_size)
# The lock folder is the user's own in /tmp for every bar; bars of other tests use other settings folders.
lock_folder="/tmp/mastline-$(id -u)"

# settings DIR COUNT: a settings file with COUNT buttons (no icons, harmless programs) in DIR.
settings() {
  local k lines=()
  for k in $(seq 1 "$2"); do lines+=("$k" "Button $k" "" /bin/true); done
  mkdir -p "$1"
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' Metal '*NUMENTRIES*' "$2" '*STARTUPSTATE*' 0 '*YOURIQ*' 0 \
    '*Begin*' "${lines[@]}" >"$1/mastline.ini"
}

# launch NAME DIR COMMAND...: runs COMMAND in DIR in the background, output in NAME.out and NAME.err;
# sets pid.
launch() {
  local name="$1" dir="$2"
  shift 2
  (cd "$dir" && exec "$@" >"$work/$name.out" 2>"$work/$name.err") &
  pid=$!
  pids+=("$pid")
}

# ended_with NAME STATUS: waits up to 10 s for the process to end and checks its exit status.
ended_with() {
  wait_ended 10 || fail "$1 is still running; it should have ended with status $2"
  local status=0
  wait "$pid" || status=$?
  [ "$status" = "$2" ] || fail "$1 ended with status $status, not $2"
}

# run NAME COMMAND...: runs COMMAND in the foreground; its status in $status.
run() {
  local name="$1"
  shift
  status=0
  "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
}

# dismiss_failure WHAT: the program's message box shows and no bar does; Return closes the box.
dismiss_failure() {
  local box
  box="$(named_window "$kNoticeTitle")" || fail "$1: no message box"
  [ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name '^Form1$' 2>/dev/null)" ] || fail "$1: a bar shows"
  xdotool windowfocus --sync "$box" key Return
  wait_gone "$kNoticeTitle" || fail "$1: the message box could not be dismissed"
}

# lock_file DIR: the lock file of the bars on DIR.
lock_file() { echo "$lock_folder/bar-$(printf '%s' "$(realpath "$1")" | sha256sum | cut -c 1-32).lock"; }

visible_bars() { xdotool search --all --onlyvisible --name '^Form1$' 2>/dev/null | wc -l; }

options() {
  local p name page
  for p in "$program" "$revlift"; do
    name="$(basename "$p")"
    step "$name --help and --version need no display and say what they are, with status 0"
    run help env -u DISPLAY "$p" --help
    [ "$status" = 0 ] || fail "$name --help ended with status $status"
    head -n 1 "$work/help.out" | grep -q "^Usage: $name \[OPTION\]\.\.\." || fail "$name --help: $(head -n 1 "$work/help.out")"
    [ ! -s "$work/help.err" ] || fail "$name --help wrote to stderr"
    run version env -u DISPLAY "$p" --version
    [ "$status" = 0 ] || fail "$name --version ended with status $status"
    grep -Eqx "$name [0-9]+\.[0-9]+\.[0-9]+" "$work/version.out" || fail "$name --version: $(cat "$work/version.out")"

    step "the man page of $name describes every option that --help lists"
    page="$source_dir/packaging/$name.1"
    while read -r option; do
      grep -qF -- "${option//-/\\-}" "$page" || fail "$name.1 does not describe $option"
    done < <(grep -Eo '^  --[a-z-]+' "$work/help.out")

    step "$name with an unknown option says so and ends with status 2, starting nothing, also after --help"
    run unknown "$p" --frobnicate
    [ "$status" = 2 ] || fail "$name --frobnicate ended with status $status"
    grep -qF "Unknown option \"--frobnicate\"" "$work/unknown.err" || fail "$name --frobnicate said: $(cat "$work/unknown.err")"
    run unknown env -u DISPLAY "$p" --help --bogus
    [ "$status" = 2 ] || fail "$name --help --bogus ended with status $status"
    grep -qF "Unknown option \"--bogus\"" "$work/unknown.err" || fail "$name --help --bogus said: $(cat "$work/unknown.err")"
    [ ! -s "$work/unknown.out" ] || fail "$name --help --bogus printed the usage text"

    step "$name --version with an argument too many: a sentence and status 2"
    if [ "$name" = revlift ]; then extra=(a.ini b.ini); else extra=(extra); fi
    run stray env -u DISPLAY "$p" --version "${extra[@]}"
    [ "$status" = 2 ] || fail "$name --version ${extra[*]} ended with status $status"
    grep -qF "\"${extra[-1]}\" is" "$work/stray.err" || fail "$name --version ${extra[*]} said: $(cat "$work/stray.err")"

    step "$name without a display, or with one that does not answer: a sentence and status 1, not Qt's abort"
    run nodisplay env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$p"
    [ "$status" = 1 ] || fail "$name without DISPLAY ended with status $status"
    grep -qF "No X display is set" "$work/nodisplay.err" || fail "$name without DISPLAY said: $(cat "$work/nodisplay.err")"
    [ ! -e /tmp/.X11-unix/X4093 ] || fail "display :4093 exists here; the test needs one that does not"
    run refused env -u QT_QPA_PLATFORM DISPLAY=:4093 "$p"
    [ "$status" = 1 ] || fail "$name with DISPLAY=:4093 ended with status $status"
    grep -qF 'The X display ":4093" cannot be opened' "$work/refused.err" || fail "$name on :4093 said: $(cat "$work/refused.err")"
  done
}

gone() {
  local removed="$work/removed"
  mkdir -p "$removed"
  step "the bar started in a removed directory says so in a message box, shows no bar and ends with status 1"
  [ ! -e /mastline.ini ] || fail "/mastline.ini exists before the test"
  (cd "$removed" && rmdir "$removed" && exec "$program" >"$work/bar.out" 2>"$work/bar.err") &
  pid=$!
  pids+=("$pid")
  dismiss_failure "the bar in a removed directory"
  grep -qF "The current directory cannot be found" "$work/bar.err" || fail "the bar said: $(cat "$work/bar.err")"
  ended_with "the bar in a removed directory" 1
  [ ! -e /mastline.ini ] || fail "the bar fell back to the root folder"

  step "without a display the same sentence goes to stderr alone"
  mkdir -p "$removed"
  (cd "$removed" && rmdir "$removed" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" \
    >"$work/bar.out" 2>"$work/bar.err") &
  pid=$!
  pids+=("$pid")
  ended_with "the bar in a removed directory without a display" 1
  grep -qF "The current directory cannot be found" "$work/bar.err" || fail "the bar said: $(cat "$work/bar.err")"

  step "revlift started there shows its window; Convert with the empty box asks for a path"
  mkdir -p "$removed"
  (cd "$removed" && rmdir "$removed" && exec "$revlift" >"$work/revlift.out" 2>"$work/revlift.err") &
  pid=$!
  pids+=("$pid")
  window="$(named_window 'Converts Rev <23 INI file to Rev >31')" || fail "revlift's window did not show"
  grep -qF "The current directory cannot be read" "$work/revlift.err" || fail "revlift did not warn: $(cat "$work/revlift.err")"
  # Convert sits at 4500, 825 twips, 2040 x 765.
  at "$window" "$(centre 4500 2040)" "$(centre 825 765)"
  named_window revlift >/dev/null || fail "Convert with an empty box showed no message"
  grep -qF "type the path of the settings file" "$work/revlift.err" || fail "Convert said: $(cat "$work/revlift.err")"
  kill -0 "$pid" || fail "revlift ended"
}

lock() {
  local a="$work/a" b="$work/b" first
  settings "$a" 1
  settings "$b" 2
  ln -s "$a" "$work/link-to-a"

  step "a bar on folder a maps, with its lock file in $lock_folder"
  launch first "$a" env -u XDG_RUNTIME_DIR "$program"
  first="$pid"
  bar_window >/dev/null || fail "the first bar did not show"
  [ -f "$(lock_file "$a")" ] || fail "no lock file $(lock_file "$a")"

  step "a second start on folder a, by its path, by --settings-dir, through a link and with its own"
  step "XDG_RUNTIME_DIR, ends with status 0"
  mkdir -m 700 "$work/runtime"
  for how in cwd option link runtime; do
    case "$how" in
    cwd) launch second "$a" "$program" ;;
    option) launch second "$work" "$program" --settings-dir a ;;
    link) launch second "$work/link-to-a" "$program" ;;
    runtime) launch second "$a" env XDG_RUNTIME_DIR="$work/runtime" "$program" ;;
    esac
    ended_with "the second bar ($how)" 0
    grep -qF "A bar is already running on the settings folder \"$(realpath "$a")\"" "$work/second.err" ||
      fail "the second bar ($how) said: $(cat "$work/second.err")"
  done
  [ "$(visible_bars)" = 1 ] || fail "$(visible_bars) bars show, not one"

  step "a bar on folder b runs beside it"
  launch other "$b" "$program"
  bar_window >/dev/null || fail "the bar on folder b did not show"
  [ "$(visible_bars)" = 2 ] || fail "$(visible_bars) bars show, not two"

  step "after kill -9 of the first bar a new bar on folder a starts, on the file the killed one left"
  kill -9 "$first"
  wait "$first" 2>/dev/null || true
  bars_are() { [ "$(visible_bars)" = "$1" ]; }
  wait_for 5 bars_are 1 || fail "the killed bar's window stays: $(visible_bars) bars show"
  launch again "$a" "$program"
  again="$pid"
  bar_window >/dev/null || fail "the bar after kill -9 did not start: $(cat "$work/again.err")"
  [ "$(visible_bars)" = 2 ] || fail "$(visible_bars) bars show, not two"

  step "a bar that is told to end (SIGTERM) takes its lock file with it"
  kill -TERM "$again"
  pid="$again"
  ended_with "the bar sent SIGTERM" 0
  [ ! -e "$(lock_file "$a")" ] || fail "the lock file $(lock_file "$a") stays after the bar ended"
  [ -f "$(lock_file "$b")" ] || fail "the lock file of the bar on folder b went too"
  stop_all
  [ ! -e "$(lock_file "$b")" ] || fail "the lock file $(lock_file "$b") stays after the bar ended"
}

folders() {
  local given="$work/given" start="$work/start" config="$work/config"
  settings "$given" 3
  settings "$start" 1

  step "--settings-dir DIR reads DIR's file, not the current directory's: a bar of three buttons"
  launch given "$start" "$program" --settings-dir "$given"
  bar="$(bar_window)" || fail "the bar with --settings-dir did not show"
  read -r x y w h < <(geometry "$bar")
  [ "$x $y $w $h" = "$((screen_w - 64)) 0 64 $((6 * 64))" ] || fail "the bar is at $x,$y, ${w}x$h"
  stop_all

  step "--settings-dir naming nothing or a file: a sentence in a message box and status 1"
  launch missing "$work" "$program" --settings-dir "$work/missing"
  dismiss_failure "a missing --settings-dir"
  ended_with "the bar on a missing --settings-dir" 1
  grep -qF "The settings folder \"$work/missing\" cannot be used" "$work/missing.err" || fail "$(cat "$work/missing.err")"
  launch file "$work" "$program" --settings-dir "$given/mastline.ini"
  dismiss_failure "a file as --settings-dir"
  ended_with "the bar on a file as --settings-dir" 1
  grep -qF "is not a folder" "$work/file.err" || fail "$(cat "$work/file.err")"

  step "--user-settings, under umask 000, starts on the empty configuration folder without making it"
  # shellcheck disable=SC2016 # the inner shell expands its own arguments
  launch user "$start" sh -c 'umask 000 && exec env XDG_CONFIG_HOME="$1" "$2" --user-settings' sh "$config" "$program"
  notice="$(named_window "$kNoticeTitle")" || fail "no first-start notice"
  grep -qF "No settings file was found in \"$config/mastline\"" "$work/user.err" || fail "$(cat "$work/user.err")"
  [ ! -e "$config" ] || fail "the start made $config"
  xdotool windowfocus --sync "$notice" key Return
  wait_gone "$kNoticeTitle" || fail "the notice could not be dismissed"

  step "OK in the dialog makes the folder, private to the user, and saves the file there"
  bar="$(bar_window)" || fail "the bar did not show after the notice"
  at "$bar" 32 32 3
  dialog="$(dialog_window)" || fail "the dialog did not open"
  settle
  at "$dialog" "$kOkX" "$kCommandY"
  wait_gone "$kDialogCaption" || fail "OK did not close the dialog"
  [ -f "$config/mastline/mastline.ini" ] || fail "OK did not save to $config/mastline"
  [ "$(stat -c %a "$config" "$config/mastline" "$config/mastline/mastline.ini" | tr '\n' ' ')" = "700 700 644 " ] ||
    fail "the folders and the file were made with modes $(stat -c %a "$config" "$config/mastline" \
      "$config/mastline/mastline.ini" | tr '\n' ' ')"
  [ "$(ls -A "$start")" = mastline.ini ] || fail "the start directory changed: $(ls -A "$start")"

  step "the next start takes the file it saved: a bar, and no message"
  stop_all
  # shellcheck disable=SC2016 # the inner shell expands its own arguments
  launch again "$start" sh -c 'umask 000 && exec env XDG_CONFIG_HOME="$1" "$2" --user-settings' sh "$config" "$program"
  bar_window >/dev/null || fail "the bar did not start on its own file: $(cat "$work/again.err")"
  no_window "$kNoticeTitle" || fail "the start on the saved file shows a message: $(cat "$work/again.err")"
}

# wm_class WINDOW: the window's WM_CLASS as xprop prints it.
wm_class() { xprop -id "$1" WM_CLASS | sed 's/^WM_CLASS(STRING) = //'; }

identity() {
  local start="$work/start" entry
  settings "$start" 1
  ln -s "$program" "$work/mybar"
  ln -s "$revlift" "$work/myconverter"

  step "the bar, started through a link of another name, and its dialog are of class MastlineBeta"
  launch bar "$start" "$work/mybar"
  bar="$(bar_window)" || fail "the bar did not show"
  [ "$(wm_class "$bar")" = '"MastlineBeta", "MastlineBeta"' ] || fail "the bar's WM_CLASS is $(wm_class "$bar")"
  xprop -id "$bar" WM_NAME | grep -qx 'WM_NAME(STRING) = "Form1"' || fail "the caption is $(xprop -id "$bar" WM_NAME)"
  at "$bar" 32 32 3
  dialog="$(dialog_window)" || fail "the dialog did not open"
  [ "$(wm_class "$dialog")" = '"MastlineBeta", "MastlineBeta"' ] || fail "the dialog's WM_CLASS is $(wm_class "$dialog")"

  step "revlift, started through a link of another name, is of class revlift"
  launch revlift "$start" "$work/myconverter"
  window="$(named_window 'Converts Rev <23 INI file to Rev >31')" || fail "revlift's window did not show"
  [ "$(wm_class "$window")" = '"revlift", "revlift"' ] || fail "revlift's WM_CLASS is $(wm_class "$window")"

  step "each menu entry's StartupWMClass is its program's class; the bar's entries use --user-settings"
  for entry in mastlinebeta:MastlineBeta revlift:revlift autostart/mastlinebeta:MastlineBeta; do
    grep -qx "StartupWMClass=${entry#*:}" "$source_dir/packaging/${entry%%:*}.desktop" ||
      fail "${entry%%:*}.desktop does not say StartupWMClass=${entry#*:}"
  done
  for entry in mastlinebeta autostart/mastlinebeta; do
    grep -qx "Exec=MastlineBeta --user-settings" "$source_dir/packaging/$entry.desktop" ||
      fail "$entry.desktop does not start the bar on the user's settings"
  done
}

# i3_tree_bar FIELD: a field of the bar's container in i3's layout tree.
i3_bar() {
  i3-msg -t get_tree | jq -r "[recurse(.nodes[]?, .floating_nodes[]?) |
    select(.window_properties.class? == \"MastlineBeta\")][0] | $1"
}

tiling() {
  local start="$work/start" i3pid
  command -v i3 >/dev/null || fail "i3 is not installed: run scripts/install-deps"
  settings "$start" 2
  # The smallest configuration i3 takes without a question: no bar of its own, every default kept.
  printf '%s\n' '# i3 config file (v4)' 'font pango:DejaVu Sans Mono 8' >"$work/i3.config"
  i3 -c "$work/i3.config" >"$work/i3.out" 2>"$work/i3.err" &
  i3pid=$!
  pids+=("$i3pid")
  i3_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && i3-msg -t get_version; }
  wait_for 10 i3_ready || fail "i3 did not start"

  step "the bar is a floating, sticky utility window at the right edge, as wide as a button"
  launch bar "$start" "$program"
  bar_pid="$pid"
  bar="$(bar_window)" || fail "the bar did not show under i3"
  seen="$(wait_geometry "$bar" "$((screen_w - 64)) 0 64 320")" || fail "under i3 the bar is at $seen, not 960 0 64 320"
  xprop -id "$bar" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_UTILITY' || fail "the bar is not a utility window"
  [ "$(i3_bar .floating)" = auto_on ] || fail "i3 does not float the bar: $(i3_bar .floating)"
  [ "$(i3_bar .sticky)" = true ] || fail "the bar is not sticky under i3"
  [ "$(i3_bar .border)" = none ] || fail "i3 draws a $(i3_bar .border) border around the bar"
  [ "$(i3-msg -t get_tree | jq '[recurse(.nodes[]?) | select(.type == "dockarea") | .nodes[]] | length')" = 0 ] ||
    fail "the bar is in i3's dock area"

  step "a tiled window filling the workspace stays under the bar"
  settle # the bar has painted its logo before the picture it is compared with is taken
  shoot "$work/before.png"
  launch tiled "$work" xmessage -name tiled "a tiled window"
  # tiled_right: where i3 has the tiled window end, in pixels from the screen's left.
  tiled_right() { i3-msg -t get_tree | jq '[recurse(.nodes[]?) | select(.name == "tiled") | .rect.x + .rect.width][0]'; }
  tiled_ends_at() { [ "$(tiled_right)" = "$1" ]; }
  wait_for 5 tiled_ends_at "$screen_w" || fail "i3 did not tile the window across the screen: it ends at $(tiled_right)"
  settle # pid is the tiled window's program: it has drawn what i3 gave it
  shoot "$shots/i3-tiled.png"
  same_region "$work/before.png" "$shots/i3-tiled.png" "64x64+$((screen_w - 64))+0" || fail "the tiled window covers the logo"

  step "with the README's line \"gaps right 64\" tiled windows stop at the bar's column"
  echo 'gaps right 64' >>"$work/i3.config"
  i3-msg reload >/dev/null
  wait_for 5 tiled_ends_at $((screen_w - 64)) ||
    fail "with gaps the tiled window ends at x $(tiled_right), not $((screen_w - 64))"

  step "a right click opens the dialog, which i3 floats"
  pid="$bar_pid"
  at "$bar" 32 32 3
  dialog="$(dialog_window)" || fail "the dialog did not open under i3"
  [ "$(i3-msg -t get_tree | jq -r '[recurse(.nodes[]?, .floating_nodes[]?) |
    select(.name == "Mastline Configuration")][0].floating')" = auto_on ] || fail "i3 tiles the dialog"
  at "$dialog" "$kCancelX" "$kCommandY"
  wait_gone "$kDialogCaption" || fail "Cancel did not close the dialog"

  step "the bar stays on another workspace"
  tiled="$(xdotool search --onlyvisible --classname '^tiled$' | head -n 1)"
  i3-msg workspace 2 >/dev/null
  wait_for 5 not_viewable "$tiled" || fail "the tiled window stays on workspace 2"
  xwininfo -id "$bar" | grep -q 'Map State: IsViewable' || fail "the bar is gone on workspace 2"
  read -r x y w h < <(geometry "$bar")
  [ "$x $y $w $h" = "$((screen_w - 64)) 0 64 320" ] || fail "on workspace 2 the bar is at $x,$y, ${w}x$h"

  step "the logo drags the bar down and back up to the top"
  press_at $((screen_w - 32)) 20
  for cursor in 30 45 60; do xdotool mousemove --sync $((screen_w - 32)) "$cursor"; settle; done
  top="$(wait_top "$bar" 40)" || fail "the dragged bar's top is $top, not 40"
  for cursor in 40 10 2 0; do xdotool mousemove --sync $((screen_w - 32)) "$cursor"; settle; done
  xdotool mouseup 1
  top="$(wait_top "$bar" 0)" || fail "the bar dragged back up has its top at $top, not 0"
}

case "$mode" in
OPTIONS) options ;;
GONE) gone ;;
LOCK) lock ;;
FOLDERS) folders ;;
IDENTITY) identity ;;
TILING) tiling ;;
*) fail "unknown mode $mode" ;;
esac
step passed

#!/usr/bin/env bash
# launch-e2e.sh: MastlineBeta --launch and --keys on the running X server (see with-xvfb), with real programs.
# Usage: launch-e2e.sh MASTLINEBETA PROBE-PROGRAM LAUNCH-HELPER LAUNCH|REFUSED|KEYS|OPENBOX|I3
#   LAUNCH   --launch N starts button N of the bar on the folder, needs no display, answers out of range and
#            no bar with status 1; the socket goes with the bar, a killed bar's socket is taken over
#   REFUSED  a file, or another user's socket, at the socket's path is refused by --launch and by the bar
#   KEYS     --keys: Super+N starts button N; a key another program holds is named, the others still work
#   OPENBOX  an Openbox key binding that runs MastlineBeta --user-settings --launch N
#   I3       an i3 bindsym that runs MastlineBeta --user-settings --launch N
set -euo pipefail
program="$1"
probe="$2"
helper="$3"
mode="$4"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame "launch-e2e $mode"
others=()
e2e_cleanup() {
  local other
  for other in "${others[@]}"; do kill "$other" 2>/dev/null || true; done
  for other in "${others[@]}"; do wait "$other" 2>/dev/null || true; done
}
e2e_details() { echo "bar stderr:"; cat "$work/stderr.log" 2>/dev/null || true; }

folder="$(realpath "$work")"
out="$work/probe.txt"
export MASTLINE_PROBE_OUT="$out"

# The socket of a settings folder: beside its lock, named after the SHA-256 of the folder's canonical path.
socket_of() { printf '/tmp/mastline-%s/bar-%s.sock' "$(id -u)" "$(printf %s "$1" | sha256sum | cut -c1-32)"; }
socket="$(socket_of "$folder")"

# settings FILE: three buttons whose programs are the probe with the argument one, two or three.
settings() {
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' Flat '*NUMENTRIES*' 3 '*STARTUPSTATE*' 0 '*YOURIQ*' 0 '*Begin*' \
    1 One "" "$probe one" 2 Two "" "$probe two" 3 Three "" "$probe three" >"$1"
}

# start_bar [OPTION]...: the bar on $folder unless the options name another folder.
start_bar() {
  (cd "$work" && exec "$program" "$@" >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
}

# ask N [OPTION]...: runs MastlineBeta --launch N on $folder; its status in asked, its stderr in said.
ask() {
  local number="$1"
  shift
  asked=0
  said="$("$program" --settings-dir "$folder" "$@" --launch "$number" 2>&1 >/dev/null)" || asked=$?
}
launch_works() { ask "$1" && [ "$asked" = 0 ]; }

has_arg() { [ -f "$out" ] && grep -qx "arg=$1" "$out"; }
arg_count() { if [ -f "$out" ]; then grep -cx "arg=$1" "$out" || true; else echo 0; fi; }
wait_arg() { wait_for 10 has_arg "$1"; }
count_is() { [ "$(arg_count "$1")" = "$2" ]; }
wait_count() { wait_for 10 count_is "$1" "$2"; }
socket_made() { [ -S "$socket" ]; }
socket_gone() { [ ! -e "$socket" ]; }

# start_helper ARGS...: the helper in the background, once it says it is ready.
start_helper() {
  "$helper" "$@" >"$work/helper.out" 2>&1 &
  others+=($!)
  wait_for 10 grep -qx ready "$work/helper.out" || fail "the helper did not get ready: $(cat "$work/helper.out")"
}

# press_until KEYS WORD: presses the keys, then waits a few seconds for the probe with WORD; again, up to three
# times, since nothing tells when a window manager has taken its key bindings. A press that started the probe
# ends the loop.
press_until() {
  for _ in 1 2 3; do
    xdotool key "$1"
    wait_for 3 has_arg "$2" && return 0
  done
  return 1
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

launch() {
  settings "$work/mastline.ini"
  step "with no bar on the folder --launch 1 says so and ends with status 1, without a display"
  asked=0
  said="$(env -u DISPLAY "$program" --settings-dir "$folder" --launch 1 2>&1)" || asked=$?
  [ "$asked" = 1 ] || fail "--launch without a bar ended with status $asked"
  grep -q "No bar is running on the settings folder \"$folder\"" <<<"$said" || fail "--launch said: $said"

  start_bar --settings-dir "$folder"
  bar_window >/dev/null || fail "the bar window was not mapped"
  wait_for 10 socket_made || fail "the bar made no socket at $socket"

  step "the socket is the user's alone"
  [ "$(stat -c '%a %u' "$socket")" = "600 $(id -u)" ] || fail "the socket is $(stat -c '%a %u' "$socket")"

  step "--launch 2 ends with status 0 and button 2's program starts"
  ask 2
  [ "$asked" = 0 ] || fail "--launch 2 ended with status $asked: $said"
  [ -z "$said" ] || fail "--launch 2 said: $said"
  wait_arg two || fail "button 2's program did not start"
  if has_arg one || has_arg three; then fail "another button's program started"; fi

  step "the started program holds only descriptors 0, 1 and 2: the socket is not passed on"
  fds="$(grep '^fd=' "$out" | cut -d: -f1 | tr '\n' ' ')"
  [ "$fds" = "fd=0 fd=1 fd=2 " ] || fail "the child has the descriptors $fds"

  step "--launch needs no display"
  asked=0
  said="$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --settings-dir "$folder" --launch 3 2>&1)" || asked=$?
  [ "$asked" = 0 ] || fail "--launch 3 without a display ended with status $asked: $said"
  wait_arg three || fail "button 3's program did not start"

  step "--launch 99 and --launch 0 end with status 1 and say how many buttons there are"
  for number in 99 0; do
    ask "$number"
    [ "$asked" = 1 ] || fail "--launch $number ended with status $asked"
    grep -q "shows 3 buttons, numbered from 1: there is no button $number." <<<"$said" || fail "--launch $number said: $said"
  done

  step "a second bar on the folder ends and leaves the first one's socket working"
  local first="$pid" second=0
  "$program" --settings-dir "$folder" >/dev/null 2>&1 || second=$?
  [ "$second" = 0 ] || fail "the second bar ended with status $second"
  pid="$first"
  ask 1
  [ "$asked" = 0 ] || fail "after a second start --launch 1 ended with status $asked: $said"
  wait_arg one || fail "button 1's program did not start"

  step "the socket is removed when the bar ends; --launch then finds no bar"
  stop_bar
  wait_for 5 socket_gone || fail "the socket is still there"
  ask 1
  { [ "$asked" = 1 ] && grep -q "No bar is running" <<<"$said"; } || fail "--launch 1 with the bar gone: $asked, $said"

  step "a bar killed with kill -9 leaves its socket, which is no bar running; the next bar takes it over"
  start_bar --settings-dir "$folder"
  bar_window >/dev/null || fail "the bar window was not mapped"
  wait_for 10 socket_made || fail "the bar made no socket"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  socket_made || fail "the killed bar's socket is gone"
  ask 2
  { [ "$asked" = 1 ] && grep -q "No bar is running" <<<"$said"; } || fail "--launch 2 after a kill: $asked, $said"
  start_bar --settings-dir "$folder"
  bar_window >/dev/null || fail "the next bar was not mapped"
  wait_for 10 launch_works 2 || fail "the next bar does not answer --launch: $said"
  wait_count two 2 || fail "button 2's program did not start from the next bar"
}

refused() {
  settings "$work/mastline.ini"
  step "a file at the socket's path: --launch says it is not a socket and ends with status 1"
  mkdir -p "$(dirname "$socket")"
  : >"$socket"
  ask 1
  { [ "$asked" = 1 ] && grep -q "is not a socket" <<<"$said"; } || fail "--launch 1 on a file: $asked, $said"

  step "a bar started there runs, says it cannot be reached, and leaves the file alone"
  start_bar --settings-dir "$folder"
  bar_window >/dev/null || fail "the bar window was not mapped"
  wait_for 10 grep -q "is not a socket" "$work/stderr.log" || fail "the bar said nothing of the file"
  { [ -f "$socket" ] && [ ! -S "$socket" ]; } || fail "the file was replaced"
  ask 1
  [ "$asked" = 1 ] || fail "--launch 1 reached a bar through a file"
  stop_bar
  rm -f "$socket"

  step "another user's socket at the path: --launch refuses it and ends with status 1"
  start_helper socket "$socket"
  chown 65534:65534 "$socket"
  ask 1
  { [ "$asked" = 1 ] && grep -q "belongs to another user" <<<"$said"; } || fail "--launch 1 on a foreign socket: $asked, $said"

  step "a bar started there runs and leaves the other user's socket alone"
  start_bar --settings-dir "$folder"
  bar_window >/dev/null || fail "the bar window was not mapped"
  wait_for 10 grep -q "belongs to another user" "$work/stderr.log" || fail "the bar said nothing of the socket"
  [ "$(stat -c %u "$socket")" = 65534 ] || fail "the other user's socket was replaced"
  stop_bar
  [ -S "$socket" ] || fail "the bar removed the other user's socket as it ended"
  e2e_cleanup
  others=()
  rm -f "$socket"
  [ ! -f "$out" ] || fail "a program started"
}

keys() {
  settings "$work/mastline.ini"
  step "another program holds Super+3 before the bar starts with --keys"
  start_helper grab 3
  start_bar --settings-dir "$folder" --keys
  bar_window >/dev/null || fail "the bar window was not mapped"
  wait_for 10 socket_made || fail "the bar made no socket" # the keys are taken before the socket is made

  step "the bar names the key that is taken and points to --launch"
  grep -q "Super+3 is taken by another program; the bar's other keys work" "$work/stderr.log" ||
    fail "the bar did not name Super+3"
  grep -q "MastlineBeta --launch 3" "$work/stderr.log" || fail "the bar did not point to --launch"

  step "Super+1 starts button 1's program"
  xdotool key super+1
  wait_arg one || fail "Super+1 started nothing"

  step "Super+3 stays with the other program; Super+2 after it still starts button 2"
  xdotool key super+3 key super+2
  wait_arg two || fail "Super+2 started nothing"
  ! has_arg three || fail "Super+3 started button 3 although another program holds it"

  step "with NumLock on the keys still work"
  xdotool key Num_Lock
  xdotool key super+1
  wait_count one 2 || fail "Super+1 with NumLock on started nothing"
  xdotool key Num_Lock

  step "Super+5, for a button the bar does not show, starts nothing and the bar goes on"
  xdotool key super+5 key super+2
  wait_count two 2 || fail "Super+2 after Super+5 started nothing"
  running || fail "the bar ended"
  [ "$(grep -c '^end$' "$out")" = 4 ] || fail "$(grep -c '^end$' "$out") programs started, not 4"
}

# window_manager NAME: the key bindings of NAME run MastlineBeta --user-settings --launch N for a bar on the
# user's settings folder; the settings folder lies in a private XDG_CONFIG_HOME.
window_manager() {
  export XDG_CONFIG_HOME="$work/config"
  mkdir -p "$XDG_CONFIG_HOME/mastline"
  settings "$XDG_CONFIG_HOME/mastline/mastline.ini"
  PATH="$(dirname "$program"):$PATH"
  export PATH
  case "$1" in
  openbox)
    command -v openbox >/dev/null || fail "openbox is not installed: run scripts/install-deps"
    {
      echo '<?xml version="1.0" encoding="UTF-8"?>'
      echo '<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard>'
      for n in 1 2; do
        echo "<keybind key=\"W-$n\"><action name=\"Execute\"><command>MastlineBeta --user-settings --launch $n</command></action></keybind>"
      done
      echo '</keyboard></openbox_config>'
    } >"$work/rc.xml"
    openbox --config-file "$work/rc.xml" >"$work/wm.log" 2>&1 &
    ;;
  i3)
    command -v i3 >/dev/null || fail "i3 is not installed: run scripts/install-deps"
    # i3 expands $mod itself.
    # shellcheck disable=SC2016
    printf '%s\n' '# i3 config file (v4)' 'font pango:DejaVu Sans Mono 8' 'set $mod Mod4' \
      'bindsym $mod+1 exec MastlineBeta --user-settings --launch 1' \
      'bindsym $mod+2 exec MastlineBeta --user-settings --launch 2' >"$work/i3.config"
    i3 -c "$work/i3.config" >"$work/wm.log" 2>&1 &
    ;;
  esac
  others+=($!)
  wait_for 10 wm_ready || fail "$1 did not start: $(cat "$work/wm.log")"

  step "under $1 the bar runs on the user's settings folder"
  start_bar --user-settings
  bar_window >/dev/null || fail "the bar window was not mapped"
  socket="$(socket_of "$(realpath "$XDG_CONFIG_HOME/mastline")")"
  wait_for 10 socket_made || fail "the bar made no socket at $socket"

  step "$1's binding of Super+1 runs MastlineBeta --user-settings --launch 1: button 1's program starts"
  press_until super+1 one || fail "Super+1 under $1 started nothing: $(cat "$work/wm.log")"
  step "$1's binding of Super+2 starts button 2's program"
  press_until super+2 two || fail "Super+2 under $1 started nothing"
  ! has_arg three || fail "button 3's program started"
  running || fail "the bar ended"
}

case "$mode" in
LAUNCH) launch ;;
REFUSED) refused ;;
KEYS) keys ;;
OPENBOX) window_manager openbox ;;
I3) window_manager i3 ;;
*) fail "unknown mode $mode" ;;
esac
step "passed"

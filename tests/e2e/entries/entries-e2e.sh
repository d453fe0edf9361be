#!/usr/bin/env bash
# entries-e2e.sh: desktop entries on the bar of the real MastlineBeta, on the running X server (see with-xvfb).
# Usage: entries-e2e.sh MASTLINEBETA PROBE-PROGRAM STARTUP-LISTENER GIO|STARTUP|ENVIRONMENT|ARGUMENT|LINK
#   GIO      a double click on an entry's button gives the probe the arguments and working folder that
#            "gio launch" gives it, the name in the user's language
#   STARTUP  each start sends a startup notification: new: on the root window with the id the program finds
#            in DESKTOP_STARTUP_ID, and remove: at once for a start that fails
#   ENVIRONMENT  a program started in a Wayland session gets the environment the bar was started with,
#            none of the toolkit settings the bar made for itself
#   ARGUMENT a desktop entry as the last word of a command line is the program's argument; only a whole
#            line names an entry
#   LINK     a double click on a link's button gives xdg-open the entry's URL as its one argument
set -euo pipefail
program="$1"
probe="$2"
listener="$3"
mode="$4"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

work="$(mktemp -d)"
pid=""
listening=""
stop() {
  local process
  for process in "$pid" "$listening"; do
    if [ -n "$process" ]; then
      kill "$process" 2>/dev/null || true
      wait "$process" 2>/dev/null || true
    fi
  done
}
trap 'stop; rm -rf "$work"' EXIT

fail() { echo "entries-e2e $mode: FAILED: $*" >&2; exit 1; }
step() { echo "entries-e2e $mode: $*"; }

read -r screen_w _ < <(screen_size)
base=$((screen_w - 32))
# The n-th user button (from 0), its centre on the screen.
button_y() { echo $(((2 + $1) * 64 + 32)); }

# settings [INDEX NAME ICON PROGRAM]...: mastline.ini with these user buttons.
settings() {
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' Flat '*NUMENTRIES*' $(($# / 4)) '*STARTUPSTATE*' 0 '*YOURIQ*' 0 \
    '*Begin*' "$@" >"$work/mastline.ini"
}

# The probe is on the search path under a name of its own, as an installed program would be.
mkdir -p "$work/bin" "$work/data/applications" "$work/run folder"
ln -s "$probe" "$work/bin/entry-probe"
export PATH="$work/bin:$PATH" XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/none" LANGUAGE=de
unset LC_ALL LC_MESSAGES

start_bar() {
  (cd "$work" && exec env MASTLINE_PROBE_OUT="$work/bar.txt" "$program" >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
  bar_window >/dev/null || fail "the bar window was not mapped: $(cat "$work/stderr.log")"
}

# fields FILE N: the argument vector and working folder of the N-th record (from 1).
fields() { awk -v n="$2" '/^begin$/ { r++ } r == n && /^(argv0|arg|cwd)=/' "$1"; }

gio_mode() {
  # %k is left out: gio launch reads the file as a key file and so knows no file to give; the unit tests
  # check that the bar gives the entry's path.
  cat >"$work/data/applications/org.example.Probe.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Probe Entry
Name[de]=Sonde
Icon=probe-icon
Exec=entry-probe --name %c %i "quoted \\\\"arg\\\\" \\\\\$HOME" 'single word' %f %U 100%%
Path=$work/run folder
StartupNotify=true
ENTRY
  settings 1 Probe "" org.example.Probe.desktop

  step "gio launch starts the entry"
  MASTLINE_PROBE_OUT="$work/gio.txt" gio launch "$work/data/applications/org.example.Probe.desktop" ||
    fail "gio launch failed"
  wait_records "$work/gio.txt" 1 || fail "gio launch did not start the probe"
  fields "$work/gio.txt" 1 | grep -qx 'arg=Sonde' || fail "gio did not give the German name: $(fields "$work/gio.txt" 1)"

  step "a double click on the entry's button gives the same arguments and working folder"
  start_bar
  double_click "$base" "$(button_y 0)"
  wait_records "$work/bar.txt" 1 || fail "the bar did not start the entry: $(cat "$work/stderr.log")"
  diff <(fields "$work/gio.txt" 1) <(fields "$work/bar.txt" 1) ||
    fail "the bar's start differs from gio's (above: < gio, > bar)"
}

startup_mode() {
  printf '\1\2 not a program\n' >"$work/bin/garbage"
  chmod +x "$work/bin/garbage"
  cat >"$work/data/applications/probe.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Sonde mit Namen
Icon=probe-icon
StartupWMClass=ProbeClass
Exec=entry-probe
ENTRY
  settings 1 Probe "" probe.desktop 2 Garbage "" "$work/bin/garbage"
  "$listener" 60 >"$work/messages.txt" &
  listening=$!
  wait_for 5 grep -q '^ready$' "$work/messages.txt" || fail "the listener did not start"
  start_bar

  step "starting an entry sends new: with the id that the program finds in DESKTOP_STARTUP_ID"
  double_click "$base" "$(button_y 0)"
  wait_records "$work/bar.txt" 1 || fail "the bar did not start the entry: $(cat "$work/stderr.log")"
  id="$(awk -F= '/^startup_id=/ { print $2; exit }' "$work/bar.txt")"
  [ -n "$id" ] || fail "the program got no DESKTOP_STARTUP_ID"
  case "$id" in *_TIME0 | *_TIME) fail "the id $id carries no server time" ;; esac
  wait_for 5 grep -q "^new: ID=$id " "$work/messages.txt" || true # the line's absence is told below
  line="$(grep "^new: ID=$id " "$work/messages.txt")" || fail "no new: message for $id: $(cat "$work/messages.txt")"
  for key in 'NAME="Sonde mit Namen"' 'BIN=entry-probe' 'ICON=probe-icon' 'WMCLASS=ProbeClass' 'SCREEN=0' \
    "APPLICATION_ID=$work/data/applications/probe.desktop"; do
    case "$line" in *" $key"*) ;; *) fail "the new: message lacks $key: $line" ;; esac
  done
  grep -q "^remove: ID=$id\$" "$work/messages.txt" && fail "a started program's announcement was removed at once"

  step "a start that fails sends new: and then remove: at once, and the failure is reported"
  double_click "$base" "$(button_y 1)"
  wait_for 5 grep -q '^remove: ' "$work/messages.txt" || true # its absence is told below
  removed="$(grep -m1 '^remove: ' "$work/messages.txt" | sed 's/^remove: ID=//')"
  [ -n "$removed" ] || fail "no remove: message after the failed start: $(cat "$work/messages.txt")"
  grep -q "^new: ID=$removed .*BIN=garbage" "$work/messages.txt" || fail "remove: $removed matches no new: of the failed start"
  wait_for 5 grep -q 'garbage' "$work/stderr.log" || true # what it says is checked below
  grep -q 'is not in a format this system can run' "$work/stderr.log" || fail "the failure was not reported"
  kill -0 "$pid" 2>/dev/null || fail "the bar ended"
}

environment_mode() {
  # A Wayland session with an X server, as under XWayland: the bar asks Qt for X11 for itself alone.
  export WAYLAND_DISPLAY=wayland-mastline-e2e XDG_SESSION_TYPE=wayland MASTLINE_E2E_MARK="the user's"
  unset QT_QPA_PLATFORM QT_XCB_NO_MITSHM
  settings 1 Env "" "sh -c \"env > $work/env.part && mv $work/env.part $work/env.txt\""
  start_bar

  step "a double click starts a program that writes its environment"
  double_click "$base" "$(button_y 0)"
  wait_for 10 test -f "$work/env.txt" || fail "the program did not write its environment: $(cat "$work/stderr.log")"

  step "it has the session's variables and the user's own"
  for line in WAYLAND_DISPLAY=wayland-mastline-e2e XDG_SESSION_TYPE=wayland "MASTLINE_E2E_MARK=the user's"; do
    grep -qxF "$line" "$work/env.txt" || fail "the program lacks $line"
  done

  step "it has none of the bar's own settings"
  if grep -E '^(QT_QPA_PLATFORM|QT_XCB_NO_MITSHM)=' "$work/env.txt"; then
    fail "the program got the bar's own settings (above)"
  fi
}

argument_mode() {
  mkdir -p "$work/entries" "$work/some folder"
  for folder in "$work/entries" "$work/some folder"; do
    cat >"$folder/case.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Case
Exec=entry-probe --from-the-entry
ENTRY
  done
  settings 1 Command "" "entry-probe $work/entries/case.desktop" 2 Entry "" "$work/some folder/case.desktop"
  start_bar

  step "a command whose last word is a desktop entry runs with the entry as its argument"
  double_click "$base" "$(button_y 0)"
  wait_records "$work/bar.txt" 1 || fail "the command did not start: $(cat "$work/stderr.log")"
  fields "$work/bar.txt" 1 | grep -qxF "arg=$work/entries/case.desktop" ||
    fail "the program did not get the entry as its argument: $(fields "$work/bar.txt" 1)"

  step "the whole line naming the entry, blanks and all, starts the entry"
  double_click "$base" "$(button_y 1)"
  wait_records "$work/bar.txt" 2 || fail "the entry did not start: $(cat "$work/stderr.log")"
  fields "$work/bar.txt" 2 | grep -qx 'arg=--from-the-entry' ||
    fail "the entry's Exec did not run: $(fields "$work/bar.txt" 2)"
}

link_mode() {
  ln -s "$probe" "$work/bin/xdg-open"
  url="https://example.org/a b?q=\"x\" 'y';touch $work/shell-ran;\$HOME"
  printf '[Desktop Entry]\nType=Link\nName=Site\nName[de]=Seite\nURL=%s\n' "$url" \
    >"$work/data/applications/org.example.Site.desktop"
  settings 1 Site "" org.example.Site.desktop
  start_bar

  step "a double click on a link's button starts xdg-open with the URL as its one argument, no shell"
  double_click "$base" "$(button_y 0)"
  wait_records "$work/bar.txt" 1 || fail "the bar did not open the link: $(cat "$work/stderr.log")"
  diff <(printf 'argv0=xdg-open\narg=%s\n' "$url") <(fields "$work/bar.txt" 1 | grep -v '^cwd=') ||
    fail "xdg-open did not get the URL alone (above: < wanted, > given)"
  [ ! -e "$work/shell-ran" ] || fail "a shell read the URL"
}

case "$mode" in
GIO) gio_mode ;;
STARTUP) startup_mode ;;
ENVIRONMENT) environment_mode ;;
ARGUMENT) argument_mode ;;
LINK) link_mode ;;
*) fail "unknown mode" ;;
esac
step "passed"

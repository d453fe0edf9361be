#!/usr/bin/env bash
# wayland-e2e.sh: the bar of the real MastlineBeta as a layer surface under a private headless sway, driven
# with a virtual pointer and inspected with swaymsg and grim.
# Usage: wayland-e2e.sh MASTLINEBETA PROBE-PROGRAM POINTER DRAG-SOURCE ART-DIR SCREENSHOT-DIR MODE
#   BASIC      the usable area is 64 px narrower, the bar is no window of sway's, its pictures are the art's;
#              a start without a compositor or with a bad --platform says why
#   INPUT      a double click starts a program; a right click opens the dialog as a toplevel
#   DRAG       the logo dragged to the foot tucks the bar away, and back up; a tucked start
#   NORESERVE  --no-reserve leaves the usable area whole
#   OUTPUTS    a second output, a change of resolution, --monitor
#   REMOVED    the bar's output removed: a new surface on the one that remains, full-length or tucked away;
#              three surfaces closed in a row, seconds apart, end it
#   DROP       a desktop entry and a program dragged from a Wayland window onto the bar become buttons
#   IDLE       the idle bar wakes about once a second, its colon blinking without a repaint
#   WESTON     under weston, which offers no layer-shell: XWayland, or the reason with --platform wayland
#   GONE       the compositor dies under the bar: a sentence, status 1, the lock and the socket removed
#   SCALED     on an output of scale 2 the bar is 64 logical pixels wide and shows the art drawn at 2x, the
#              colon too, in both of its states
#   KEYS       a sway bindsym that runs MastlineBeta --settings-dir DIR --launch N, pressed with wtype
# sway refuses to run as root: run as root, the script copies what it needs to a scratch folder and runs
# again there as the unprivileged user mastline-e2e (made when missing).
set -euo pipefail

if [ "$(id -u)" = 0 ]; then
  user=mastline-e2e
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user" ||
    { echo "wayland-e2e: FAILED: could not create the user $user for sway" >&2; exit 1; }
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/e2e/wayland" "$scratch/support" "$scratch/bin" "$scratch/shots"
  cp "$0" "$scratch/e2e/wayland/"
  cp "$(dirname "$0")/../../support/x11-helpers.sh" "$scratch/support/"
  cp "$1" "$2" "$3" "$4" "$scratch/bin/"
  cp -r "$5" "$scratch/art"
  chown -R "$user:" "$scratch"
  chmod 755 "$scratch"
  status=0
  setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    env -i PATH="$PATH" HOME="$scratch" LANG=C.UTF-8 TMPDIR="$scratch" \
    "$scratch/e2e/wayland/$(basename "$0")" "$scratch/bin/$(basename "$1")" "$scratch/bin/$(basename "$2")" \
    "$scratch/bin/$(basename "$3")" "$scratch/bin/$(basename "$4")" "$scratch/art" "$scratch/shots" "$7" ||
    status=$?
  mkdir -p "$6"
  cp "$scratch"/shots/* "$6/" 2>/dev/null || true
  exit "$status"
fi

program="$1"
probe="$2"
pointer="$3"
drag_source="$4"
art="$5"
shots="$6"
mode="$7"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"
e2e_frame "wayland-e2e $mode"

for tool in sway swaymsg grim jq convert compare weston xdotool wtype; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps)"
done

screen_w=1280
screen_h=800
bar_x=$((screen_w - 64))
sway_pid=""

e2e_cleanup() {
  [ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null || true
  local compositor
  for compositor in "$sway_pid" "$host_pid"; do
    [ -n "$compositor" ] || continue
    kill "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
  done
}
e2e_details() {
  echo "--- the bar's stderr:"
  cat "$work/stderr.log" 2>/dev/null || true
  local log
  for log in "$work"/*.out "$work"/*.err; do
    [ -s "$log" ] && sed "s|^|$(basename "$log"): |" "$log"
  done
  echo "--- the compositor's log (tail):"
  tail -n 20 "$work/sway.log" "$work/host.log" "$work/weston.log" 2>/dev/null || true
}

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
holder_pid=""
host_pid=""

# run_sway NAME BACKEND [LINE]...: a private sway on the wlroots backend BACKEND, its configuration the
# lines, its log NAME.log; sets sway_pid and, once it answers, its_ipc and its_display (its IPC socket and
# Wayland display, found by its process id and as the display that was not there before).
run_sway() {
  local name="$1" backend="$2" before
  shift 2
  printf '%s\n' 'xwayland disable' 'focus_follows_mouse no' "$@" >"$work/$name.cfg"
  before="$(compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" || true)"
  WLR_BACKENDS="$backend" WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/$name.cfg" \
    >"$work/$name.log" 2>&1 &
  sway_pid=$!
  its_ipc="$XDG_RUNTIME_DIR/sway-ipc.$(id -u).$sway_pid.sock"
  new_display() { compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" | grep -vxF -- "$before" | head -n1; }
  sway_ready() { [ -S "$its_ipc" ] && [ -n "$(new_display)" ]; }
  wait_for 20 sway_ready || fail "sway ($name) did not start"
  its_display="$(basename "$(new_display)" .lock)"
  wait_for 10 swaymsg -s "$its_ipc" -t get_outputs || fail "sway ($name) does not answer on $its_ipc"
}

# start_sway [LINE]...: a private sway on a headless output, on a runtime folder of its own, with a
# pointer; the lines are added to its configuration.
start_sway() {
  run_sway sway headless "output HEADLESS-1 resolution ${screen_w}x${screen_h} position 0 0" "$@"
  use_sway
}

# use_sway: the sway of run_sway is the bar's, the tools', and the virtual pointer's.
use_sway() {
  SWAYSOCK="$its_ipc"
  WAYLAND_DISPLAY="$its_display"
  export SWAYSOCK WAYLAND_DISPLAY
  # One pointer for the whole run: each run of the pointer tool adds a device of its own, and without one
  # that stays the seat would lose its pointer between them, and the bar the events that come before it
  # has bound the new one.
  "$pointer" "$screen_w" "$screen_h" hold &
  holder_pid=$!
  seat_has_pointer() { swaymsg -t get_inputs | jq -e '[.[] | select(.type == "pointer")] | length > 0'; }
  wait_for 10 seat_has_pointer || fail "the virtual pointer did not come"
}

settings() {
  local texture="$1" startup="$2" hidden="$3" count
  shift 3
  count=$(($# / 4))
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' "$texture" '*NUMENTRIES*' "$count" '*STARTUPSTATE*' "$startup" \
    '*YOURIQ*' "$hidden" '*Begin*' "$@" >"$work/mastline.ini"
}
four_buttons() {
  local k
  for k in 1 2 3 4; do printf '%s\n' "$k" "Button $k" "" "$probe"; done
}
start_bar() {
  (cd "$work" && exec env MASTLINE_PROBE_OUT="$work/probe.txt" MASTLINE_PROBE_HOLD_UNTIL="$work/release" \
    "$program" "$@" >"$work/stdout.log" \
    2>"$work/stderr.log") &
  pid=$!
}

shoot() { grim "$1"; }
art_png() { printf '%s/%s/%02d.png' "$art" "$1" "$2"; }
usable_width() { swaymsg -t get_workspaces | jq '.[] | select(.focused) | .rect.width'; }
usable_width_is() { [ "$(usable_width)" = "$1" ]; }
# The bar's process owns no node of sway's tree: it is no window.
windows_of_bar() { swaymsg -t get_tree | jq "[.. | objects | select(.pid? == $pid)] | length"; }
no_toplevel_named() { ! toplevel_named "$1"; }
toplevel_named() { [ "$(swaymsg -t get_tree | jq "[.. | objects | select(.name? == \"$1\")] | length")" -ge 1 ]; }
# pointer COMMAND...: the virtual pointer over the single output.
point() { "$pointer" "$screen_w" "$screen_h" "$@"; }
# The bar has handled what came: its process waits, three samples in a row.
settle_bar() {
  local quiet=0
  for _ in $(seq 1 250); do
    if asleep; then quiet=$((quiet + 1)); else quiet=0; fi
    [ "$quiet" -ge 3 ] && return 0
    running || return 0
    sleep 0.02
  done
}
bar_runs() { running || fail "the bar ended: $(cat "$work/stderr.log")"; }

basic() {
  step "a start without a compositor says so and ends with status 1"
  local status=0
  (cd "$work" && env WAYLAND_DISPLAY=wayland-none "$program" >/dev/null 2>"$work/none.log") || status=$?
  [ "$status" = 1 ] || fail "without a compositor the bar ended with status $status"
  grep -q 'No Wayland compositor answers on "wayland-none"' "$work/none.log" ||
    fail "without a compositor the bar said: $(cat "$work/none.log")"

  step "--platform with an unknown name is refused with status 2"
  status=0
  (cd "$work" && "$program" --platform mir >/dev/null 2>"$work/bad.log") || status=$?
  [ "$status" = 2 ] || fail "--platform mir ended with status $status"
  grep -q 'takes x11 or wayland, not "mir"' "$work/bad.log" || fail "--platform mir said: $(cat "$work/bad.log")"

  step "a start with four buttons takes 64 px off the right of the usable area"
  mapfile -t records < <(four_buttons)
  settings Metal 0 0 "${records[@]}"
  start_bar
  wait_for 10 usable_width_is $((screen_w - 64)) || fail "the usable area is $(usable_width) px wide, not $((screen_w - 64))"
  bar_runs
  ! grep -q XWayland "$work/stderr.log" || fail "the bar ran on XWayland: $(cat "$work/stderr.log")"

  step "the bar is no window of sway's"
  [ "$(windows_of_bar)" = 0 ] || fail "sway's tree holds $(windows_of_bar) nodes of the bar"

  step "the Metal logo, face and recycler show at the right edge, pixel for pixel as the art draws them"
  wait_picture "$shots/wayland-metal.png" "$bar_x" 0 "$(art_png form1buttons 6)" || fail "the Metal logo is not at $bar_x, 0"
  exact_pixels "$shots/wayland-metal.png" "$bar_x" $((6 * 64)) "$(art_png form1buttons 8)" ||
    fail "the recycler is not at $bar_x, $((6 * 64))"
  exact_pixels "$shots/wayland-metal.png" "$bar_x" $((2 * 64)) "$(art_png form1buttons 10)" ||
    fail "the first button's face is not at $bar_x, 128"

  step "the clock's colon blinks in place: at least one screenshot in three seconds shows it, one does not"
  local colon="$art/colon.png" seen=0 unseen=0
  for k in $(seq 1 12); do
    shoot "$work/blink.png"
    if same_pixels "$work/blink.png" $((bar_x + 20)) 71 "$colon"; then seen=1; else unseen=1; fi
    [ "$seen$unseen" = 11 ] && break
    sleep 0.25
  done
  [ "$seen$unseen" = 11 ] || fail "the colon did not blink (seen $seen, unseen $unseen)"

  step "shown, the colon lies on the Metal clock face pixel for pixel; hidden, the face alone shows there"
  colon_states "$bar_x" 64 "$(art_png form1buttons 7)" "$colon" 1 ||
    fail "the colon's place does not show the colon and the bare face in turn (see $shots/colon-*.png)"
  bar_runs
}

# colon_states X Y CLOCK-ART COLON-ART SCALE: the clock button at X, Y (device pixels) shows, over three
# seconds, both the colon laid on the clock face's own pixels and those pixels alone, pixel for pixel, and
# nothing else: a row of the face above and below the colon is compared too, so a colon out of place fails.
colon_states() {
  local x="$1" y="$2" clock="$3" colon="$4" scale="$5" width height seen=0 unseen=0
  read -r width height < <(identify -format '%w %h' "$colon")
  local region="${width}x$((height + 2 * scale))+$((20 * scale))+$((6 * scale))"
  convert "$clock" -crop "$region" +repage -alpha off "$work/colon-bare.png"
  convert "$work/colon-bare.png" "$colon" -geometry "+0+$scale" -composite -alpha off "$work/colon-laid.png"
  for _ in $(seq 1 12); do
    shoot "$work/colon.png"
    if exact_pixels "$work/colon.png" $((x + 20 * scale)) $((y + 6 * scale)) "$work/colon-laid.png"; then
      seen=1
    elif exact_pixels "$work/colon.png" $((x + 20 * scale)) $((y + 6 * scale)) "$work/colon-bare.png"; then
      unseen=1
    else
      cp "$work/colon.png" "$shots/colon-neither.png"
      return 1
    fi
    [ "$seen$unseen" = 11 ] && return 0
    sleep 0.25
  done
  step "the colon was seen $seen, unseen $unseen"
  return 1
}

input() {
  local out="$work/probe.txt"
  settings Flat 0 0 1 Probe "" "$probe first" 2 Nothing "" ""
  start_bar
  wait_for 10 usable_width_is $((screen_w - 64)) || fail "the bar did not come up"
  wait_picture "$shots/wayland-input.png" "$bar_x" 0 "$(art_png form1buttons 1)" || fail "no Flat logo"

  step "a double click on a user button starts its program"
  point move $((bar_x + 32)) $((2 * 64 + 32)) doubleclick 1
  wait_records "$out" 1 || fail "the probe did not start"
  grep -qx 'arg=first' "$out" || fail "the probe's arguments are $(grep '^arg' "$out")"

  step "the started program sees none of the variables the bar set for its own Qt"
  local child
  child="$(grep -m1 '^pid=' "$out" | cut -d= -f2)"
  [ -r "/proc/$child/environ" ] || fail "the probe (pid $child) did not wait"
  ! tr '\0' '\n' <"/proc/$child/environ" | grep -E '^(QT_QPA_PLATFORM|QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT)=' ||
    fail "the program got the bar's own Qt settings"
  tr '\0' '\n' <"/proc/$child/environ" | grep -qx "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" ||
    fail "the program did not get the session's WAYLAND_DISPLAY"

  step "the started program got an activation token from sway, as its startup id and as its token"
  local token
  token="$(tr '\0' '\n' <"/proc/$child/environ" | sed -n 's/^XDG_ACTIVATION_TOKEN=//p')"
  [ -n "$token" ] || fail "the program got no XDG_ACTIVATION_TOKEN"
  grep -qxF "startup_id=$token" "$out" ||
    fail "the program's startup id is not its activation token: $(grep startup "$out" || echo none)"
  touch "$work/release"

  step "a right click on the logo opens the dialog as a toplevel of sway's"
  point move $((bar_x + 32)) 32 click 3
  wait_for 10 toplevel_named "$kDialogCaption" || fail "no toplevel \"$kDialogCaption\" in sway's tree"
  bar_runs

  step "closing the dialog leaves the bar running"
  swaymsg "[title=\"$kDialogCaption\"] kill" >/dev/null
  wait_for 10 no_toplevel_named "$kDialogCaption" || fail "the dialog did not close"
  settle_bar
  bar_runs
  [ "$(windows_of_bar)" = 0 ] || fail "after the dialog sway's tree holds $(windows_of_bar) nodes of the bar"

  step "OK in the dialog rebuilds the bar: a new layer surface that shows the art and takes input"
  point move $((bar_x + 32)) 32 click 3
  wait_for 10 toplevel_named "$kDialogCaption" || fail "the dialog did not open again"
  local left top
  read -r left top _ < <(origin_of "$kDialogCaption")
  point move $((left + kOkX)) $((top + kCommandY)) click 1 move 100 400
  wait_for 10 no_toplevel_named "$kDialogCaption" || fail "OK did not close the dialog"
  settle_bar
  bar_runs
  wait_picture "$shots/wayland-rebuilt.png" "$bar_x" 0 "$(art_png form1buttons 1)" || fail "the rebuilt bar shows no logo"
  usable_width_is $((screen_w - 64)) || fail "the rebuilt bar reserves no room: $(usable_width) px"
  [ "$(windows_of_bar)" = 0 ] || fail "the rebuilt bar is a window of sway's"
  step "the rebuilt bar's colon blinks on its new surface, pixel for pixel in both states"
  colon_states "$bar_x" 64 "$(art_png form1buttons 2)" "$art/colon.png" 1 ||
    fail "the rebuilt bar's colon does not show and hide in place (see $shots/colon-*.png)"
  rm -f "$work/release"
  point move $((bar_x + 32)) $((2 * 64 + 32)) doubleclick 1 move 100 400
  wait_records "$out" 2 || fail "a double click on the rebuilt bar started nothing"
  touch "$work/release"
}

logo_at() { shoot "$1" && exact_pixels "$1" "$bar_x" "$2" "$(art_png form1buttons 1)"; }

# The bar of four buttons in the flat look, up and reserving its column; its first picture goes to $1.
start_flat_bar() {
  mapfile -t records < <(four_buttons)
  settings Flat 0 0 "${records[@]}"
  start_bar
  wait_for 10 usable_width_is $((screen_w - 64)) || fail "the bar did not come up"
  wait_for 10 logo_at "$1" 0 || fail "no logo at the top"
}

# origin_of TITLE: "x y width height" of the toplevel's content on the screen, from sway's tree.
origin_of() {
  swaymsg -t get_tree | jq -r ".. | objects | select(.name? == \"$1\") |
    \"\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)\""
}

# drag_logo FROM TO...: the left button pressed on the logo at height FROM, moved to each height TO in
# turn, each handled by the bar before the next, and released away from the bar.
drag_logo() {
  point move $((bar_x + 32)) "$1" press 1
  settle_bar
  shift
  local y
  for y in "$@"; do
    point move $((bar_x + 32)) "$y"
    settle_bar
  done
  point release 1 move 100 400 # headless outputs draw the pointer into the picture
  settle_bar
}

drag() {
  start_flat_bar "$shots/wayland-drag-start.png"

  step "the logo dragged to the foot of the screen tucks the bar away"
  drag_logo 32 100 200 300 400 500 600 700 790 799
  wait_for 10 logo_at "$shots/wayland-tucked.png" $((screen_h - 64)) ||
    fail "the logo is not at the foot of the screen (see $shots/wayland-tucked.png)"
  usable_width_is $((screen_w - 64)) || fail "tucked away, the usable area is $(usable_width) px wide"

  step "and dragged up again it comes back to the top"
  drag_logo $((screen_h - 32)) 700 500 300 100 10 0
  wait_for 10 logo_at "$shots/wayland-dragged-up.png" 0 || fail "the logo did not come back to the top"
  stop_bar

  step "a tucked-away start shows only the logo, at the foot"
  settings Flat 1 0 "${records[@]}"
  start_bar
  wait_for 10 logo_at "$shots/wayland-tucked-start.png" $((screen_h - 64)) || fail "a tucked start is not tucked"
  bar_runs
}

noreserve() {
  step "--no-reserve: the bar shows at the right edge and the usable area stays whole"
  settings Flat 0 0
  start_bar --no-reserve
  wait_for 10 logo_at "$shots/wayland-noreserve.png" 0 || fail "no logo at the top"
  settle_bar
  usable_width_is "$screen_w" || fail "with --no-reserve the usable area is $(usable_width) px wide"
  bar_runs
}

# drop_on_logo NAME ADDRESS...: the drag source, a toplevel of sway's, drags a text/uri-list of the
# addresses from its middle onto the logo, where the pointer lets go; the source must hear that the drag
# ended. Its output is kept in NAME.out and NAME.err.
drop_on_logo() {
  local name="$1" x y w h
  shift
  printf '%s\r\n' "$@" >"$work/$name.uris"
  (cd "$work" && exec env QT_QPA_PLATFORM=wayland "$drag_source" "$work/$name.uris" >"$work/$name.out" \
    2>"$work/$name.err") &
  local source=$!
  wait_for 10 toplevel_named mastline-drag-source || fail "the drag source did not open: $(cat "$work/$name.err")"
  read -r x y w h < <(origin_of mastline-drag-source)
  point move $((x + w / 2)) $((y + h / 2)) press 1
  wait_for 10 grep -qx dragging "$work/$name.out" || fail "the press on the drag source started no drag"
  # The source asks the compositor for the drag once it has said so; moves that come before the compositor
  # has the request are the press's own and reach no one else. The source waits once it has asked.
  source_waits() { [ "$(awk '{ print $3 }' "/proc/$source/stat" 2>/dev/null)" = S ]; }
  wait_for 10 source_waits || fail "the drag source does not wait in its drag"
  point move $((x + w / 2 + 100)) $((y + h / 2)) move $((bar_x - 20)) 40 move $((bar_x + 20)) 36
  settle_bar
  # Each move is a round trip of the compositor's; the bar has seen the drag over it before it is let go.
  point move $((bar_x + 32)) 32
  settle_bar
  point release 1 move 100 400
  wait_for 10 grep -q '^finished:' "$work/$name.out" || fail "the drag of $* did not end: $(cat "$work/$name.err")"
  source_gone() { ! kill -0 "$source" 2>/dev/null; }
  wait_for 10 source_gone || fail "the drag source did not end after its drag"
  wait "$source" || fail "the drag source ended with status $?: $(cat "$work/$name.err")"
}
# took_copy NAME: the source of the drop NAME heard that the bar took it as a copy.
took_copy() {
  grep -qx 'finished: copy' "$work/$1.out" ||
    fail "the bar did not take the drop $1: the source says $(grep '^finished' "$work/$1.out")"
}

# ok_dialog_on_buttons SHOT: the dialog is open on its Button Configuration page (its Create button shows);
# OK closes it, and the bar is rebuilt.
ok_dialog_on_buttons() {
  local left top cx cy
  wait_for 10 toplevel_named "$kDialogCaption" || fail "the drop opened no dialog: $(cat "$work/stderr.log")"
  read -r left top _ < <(origin_of "$kDialogCaption")
  read -r cx cy <<<"$kCreatePicture"
  wait_for 10 shows_like "$1" $((left + cx)) $((top + cy)) "$art/configbuttons/07.png" ||
    fail "the dialog is not on its Button Configuration page (no Create button; see $1)"
  point move $((left + kOkX)) $((top + kCommandY)) click 1 move 100 400
  wait_for 10 no_toplevel_named "$kDialogCaption" || fail "OK did not close the dialog"
  settle_bar
  bar_runs
}

# saved_tail COUNT LINE...: mastline.ini holds COUNT entries and ends with the lines.
saved_tail() {
  local count="$1"
  shift
  [ "$(tr -d '\r' <"$work/mastline.ini" | sed -n '/^\*NUMENTRIES\*$/{n;p}')" = "$count" ] &&
    [ "$(tr -d '\r' <"$work/mastline.ini" | tail -n $#)" = "$(printf '%s\n' "$@")" ]
}

drops() {
  local entry="$work/dropped.desktop" icon="$work/dropped-icon.png" tool="$work/dropped probe"
  # Checks of 6 pixels in two colours: any scaling or a picture of another button would show.
  convert -size 48x48 pattern:checkerboard -fill '#d01010' -opaque '#999999' -fill '#10d010' -opaque '#666666' \
    -depth 8 -type TrueColor "$icon"
  printf '%s\n' '[Desktop Entry]' 'Type=Application' 'Name=Dropped Entry' "Icon=$icon" "Exec=$probe from-entry" >"$entry"
  cp "$probe" "$tool"
  touch "$work/release"
  settings Flat 0 0 1 One "" "$probe one"
  start_bar
  wait_for 10 usable_width_is $((screen_w - 64)) || fail "the bar did not come up"
  wait_for 10 logo_at "$shots/wayland-drop-start.png" 0 || fail "no logo at the top"

  step "an address of another computer dropped on the logo: the drag ends while the bar's message box is open"
  local before
  before="$(stamp "$work/mastline.ini")"
  drop_on_logo elsewhere "file://elsewhere.invalid/x"
  wait_for 10 toplevel_named MastlineBeta || fail "no \"MastlineBeta\" message box after the refused drop"
  grep -qF 'is not a file on this computer' "$work/stderr.log" || fail "the bar did not say why: $(cat "$work/stderr.log")"
  no_toplevel_named "$kDialogCaption" || fail "the refused drop opened the configuration dialog"
  [ "$(stamp "$work/mastline.ini")" = "$before" ] || fail "the refused drop touched mastline.ini"
  swaymsg '[title="^MastlineBeta$"] kill' >/dev/null
  wait_for 10 no_toplevel_named MastlineBeta || fail "the message box did not close"
  : >"$work/stderr.log"

  step "a desktop entry dragged from a Wayland window onto the logo: the bar takes it as a copy"
  drop_on_logo entry "file://$entry"
  took_copy entry
  ! grep -q . "$work/stderr.log" || fail "the bar said: $(cat "$work/stderr.log")"

  step "the dialog opens on its Button Configuration page; OK saves the entry with its name and icon"
  ok_dialog_on_buttons "$shots/wayland-drop-dialog.png"
  wait_for 10 saved_tail 2 2 'Dropped Entry' "$icon" "$entry" ||
    fail "mastline.ini does not end with the dropped entry: $(tr -d '\r' <"$work/mastline.ini")"

  step "the rebuilt bar shows the entry's icon on the second button, the recycler below it"
  wait_for 10 shows_like "$shots/wayland-drop-entry.png" $((bar_x + 8)) $((3 * 64 + 8)) "$icon" ||
    fail "the second button does not show the entry's icon (see $shots/wayland-drop-entry.png)"
  exact_pixels "$shots/wayland-drop-entry.png" "$bar_x" $((4 * 64)) "$(art_png form1buttons 3)" ||
    fail "no recycler below the new button"

  step "a program whose name holds a space, dropped the same way, is added under its file name"
  drop_on_logo tool "file://${tool// /%20}"
  took_copy tool
  ok_dialog_on_buttons "$shots/wayland-drop-dialog-tool.png"
  wait_for 10 saved_tail 3 3 'dropped probe' '' "$tool" ||
    fail "mastline.ini does not end with the dropped program: $(tr -d '\r' <"$work/mastline.ini")"
  wait_for 10 logo_at "$shots/wayland-drop-tool.png" 0 || fail "the rebuilt bar shows no logo"
  exact_pixels "$shots/wayland-drop-tool.png" "$bar_x" $((4 * 64)) "$(art_png form1buttons 5)" ||
    fail "the third button is not a bare Flat face (see $shots/wayland-drop-tool.png)"
  exact_pixels "$shots/wayland-drop-tool.png" "$bar_x" $((5 * 64)) "$(art_png form1buttons 3)" ||
    fail "no recycler below the third button"

  step "double clicks on the two new buttons start the entry's program and the dropped program"
  point move $((bar_x + 32)) $((3 * 64 + 32)) doubleclick 1 move 100 400
  wait_records "$work/probe.txt" 1 || fail "the dropped entry started nothing: $(cat "$work/stderr.log")"
  grep -qx 'arg=from-entry' "$work/probe.txt" || fail "the dropped entry started $(grep '^arg' "$work/probe.txt")"
  point move $((bar_x + 32)) $((4 * 64 + 32)) doubleclick 1 move 100 400
  wait_records "$work/probe.txt" 2 || fail "the dropped program started nothing: $(cat "$work/stderr.log")"
  [ "$(grep -c '^arg=' "$work/probe.txt")" = 1 ] || fail "the dropped program was given arguments"
  ! grep -q . "$work/stderr.log" || fail "the bar said: $(cat "$work/stderr.log")"
}

workspace_width() { swaymsg -t get_workspaces | jq ".[] | select(.output == \"$1\") | .rect.width"; }
workspace_width_is() { [ "$(workspace_width "$1")" = "$2" ]; }
# logo_on OUTPUT SHOT X [Y]: the output's own picture shows the Flat logo at X, Y (0 when not given).
logo_on() { grim -o "$1" "$2" && exact_pixels "$2" "$3" "${4:-0}" "$(art_png form1buttons 1)"; }

outputs() {
  settings Flat 0 0
  step "a second output comes: the bar stays on the first, at its right edge"
  swaymsg create_output >/dev/null
  swaymsg output HEADLESS-2 resolution 1024x768 position $screen_w 0 >/dev/null
  two_outputs() { [ "$(swaymsg -t get_outputs | jq length)" = 2 ]; }
  wait_for 10 two_outputs || fail "sway made no second output"
  start_bar
  wait_for 10 workspace_width_is HEADLESS-1 $((screen_w - 64)) || fail "the first output's area is $(workspace_width HEADLESS-1) px wide"
  wait_for 10 logo_on HEADLESS-1 "$shots/wayland-first-output.png" "$bar_x" || fail "the bar is not on HEADLESS-1"
  workspace_width_is HEADLESS-2 1024 || fail "the second output lost room too: $(workspace_width HEADLESS-2) px"

  step "the first output shrinks to 1024 x 768: the bar follows its right edge"
  swaymsg output HEADLESS-1 resolution 1024x768 >/dev/null
  wait_for 10 workspace_width_is HEADLESS-1 960 || fail "the shrunk output's area is $(workspace_width HEADLESS-1) px wide"
  wait_for 10 logo_on HEADLESS-1 "$shots/wayland-shrunk-output.png" 960 || fail "the bar is not at the shrunk output's edge"
  bar_runs
  stop_bar

  step "--monitor HEADLESS-2 puts the bar on the second output"
  start_bar --monitor HEADLESS-2
  wait_for 10 workspace_width_is HEADLESS-2 960 || fail "the second output's area is $(workspace_width HEADLESS-2) px wide"
  wait_for 10 logo_on HEADLESS-2 "$shots/wayland-second-output.png" 960 || fail "the bar is not on HEADLESS-2"
  stop_bar

  step "an unknown --monitor names the outputs there are, and the compositor chooses"
  start_bar --monitor DP-9
  wait_for 10 grep -q 'no monitor named "DP-9"; the monitors are: HEADLESS-1, HEADLESS-2' "$work/stderr.log" ||
    fail "no sentence about DP-9: $(cat "$work/stderr.log")"
  wait_for 10 workspace_width_is HEADLESS-1 960 || fail "the bar took no room on the output sway chose"
  bar_runs
}

# start_nested_sway: the bar's sway runs inside another, headless one, on wlroots' Wayland backend: each of
# its outputs is a window of the outer sway, and closing that window removes the output as an unplugged
# monitor would. (The headless backend of wlroots 0.15 refuses to disable an output: "Unsupported output
# state fields: 0x8".) The outer sway floats those windows at the size of one output.
start_nested_sway() {
  run_sway host headless 'output HEADLESS-1 resolution 2800x1000' 'default_border none' 'default_floating_border none' \
    "for_window [app_id=\"wlroots\"] floating enable, resize set width $screen_w px height $screen_h px"
  host_pid="$sway_pid"
  host_ipc="$its_ipc"
  export WAYLAND_DISPLAY="$its_display"
  run_sway sway wayland
  use_sway
}
# unplug OUTPUT: the outer sway closes the window of the output, and the bar's sway loses it.
unplug() { swaymsg -s "$host_ipc" "[title=\"wlroots - $1\"] kill" >/dev/null; }
output_size_is() { [ "$(swaymsg -t get_outputs | jq -r ".[] | select(.name == \"$1\") | \"\(.rect.width)x\(.rect.height)\"")" = "$2" ]; }
outputs_are() { [ "$(swaymsg -t get_outputs | jq -r '[.[].name] | sort | join(" ")')" = "$1" ]; }
# The bar's stderr holds only its sentence about a surface made anew, COUNT times.
only_remade_sentences() {
  local sentence='MastlineBeta: The Wayland compositor closed the bar'"'"'s layer surface (its output may have gone); the bar makes a new one.'
  [ "$(grep -cxF "$sentence" "$work/stderr.log")" = "$1" ] && ! grep -vxF "$sentence" "$work/stderr.log"
}
now_ms() { date +%s%3N; }

removed() {
  mapfile -t records < <(four_buttons)
  settings Flat 0 0 "${records[@]}"
  start_bar
  wait_for 10 workspace_width_is WL-1 $((screen_w - 64)) || fail "the bar took no room on WL-1: $(workspace_width WL-1) px"
  wait_for 10 logo_on WL-1 "$shots/wayland-removed-start.png" "$bar_x" || fail "the bar is not on WL-1"

  step "a second output comes: the bar stays on the first, the second keeps its whole width"
  swaymsg create_output >/dev/null
  wait_for 10 outputs_are "WL-1 WL-2" || fail "sway made no second output: $(swaymsg -t get_outputs | jq -c '[.[].name]')"
  wait_for 10 workspace_width_is WL-2 "$screen_w" || fail "WL-2's area is $(workspace_width WL-2) px wide"
  workspace_width_is WL-1 $((screen_w - 64)) || fail "WL-1's area is $(workspace_width WL-1) px wide"

  step "the first output is removed: the bar makes a new surface on the second, full-length as it stood"
  local since
  since="$(now_ms)"
  unplug WL-1
  wait_for 10 outputs_are WL-2 || fail "WL-1 is still there: $(swaymsg -t get_outputs | jq -c '[.[].name]')"
  wait_for 10 logo_on WL-2 "$shots/wayland-removed-first.png" "$bar_x" ||
    fail "the bar did not come back at the top of WL-2 (see $shots/wayland-removed-first.png)"
  step "the new surface showed $(($(now_ms) - since)) ms after the removal (screenshots included)"
  exact_pixels "$shots/wayland-removed-first.png" "$bar_x" $((6 * 64)) "$(art_png form1buttons 3)" ||
    fail "the whole bar is not on WL-2: no recycler at $bar_x, $((6 * 64))"
  wait_for 10 workspace_width_is WL-2 $((screen_w - 64)) || fail "WL-2's area is $(workspace_width WL-2) px wide"
  bar_runs
  only_remade_sentences 1 || fail "the bar's stderr is not its one sentence: $(cat "$work/stderr.log")"

  step "dragged to the foot of WL-2, the bar is tucked away"
  drag_logo 32 200 400 600 790 799
  wait_for 10 logo_on WL-2 "$shots/wayland-removed-tucked.png" "$bar_x" $((screen_h - 64)) ||
    fail "the bar is not tucked away on WL-2"

  step "a smaller third output comes and the second is removed: the bar stays tucked away, at the third's foot"
  swaymsg create_output >/dev/null
  wait_for 10 outputs_are "WL-2 WL-3" || fail "sway made no third output"
  swaymsg output WL-3 resolution 1024x768 >/dev/null
  wait_for 10 output_size_is WL-3 1024x768 || fail "WL-3 is not 1024 x 768"
  since="$(now_ms)"
  unplug WL-2
  wait_for 10 outputs_are WL-3 || fail "WL-2 is still there"
  wait_for 10 logo_on WL-3 "$shots/wayland-removed-second.png" 960 704 ||
    fail "the bar did not come back tucked away at the foot of WL-3 (see $shots/wayland-removed-second.png)"
  step "the new surface showed $(($(now_ms) - since)) ms after the removal (screenshots included)"
  wait_for 10 workspace_width_is WL-3 960 || fail "WL-3's area is $(workspace_width WL-3) px wide"
  bar_runs
  only_remade_sentences 2 || fail "the bar's stderr is not its two sentences: $(cat "$work/stderr.log")"

  stop_bar

  step "a bar started tucked away on outputs of one size comes back tucked away at each of two removals"
  swaymsg output WL-3 resolution ${screen_w}x${screen_h} >/dev/null
  wait_for 10 output_size_is WL-3 ${screen_w}x${screen_h} || fail "WL-3 is not ${screen_w} x $screen_h again"
  settings Flat 1 0 "${records[@]}"
  start_bar
  wait_for 10 logo_on WL-3 "$shots/wayland-removed-again.png" "$bar_x" $((screen_h - 64)) ||
    fail "the new bar is not tucked away on WL-3"
  local lock status=0 k
  lock="$(folder_file lock)"
  [ -e "$lock" ] || fail "the running bar holds no lock file at $lock"
  for k in 4 5 6; do
    swaymsg create_output >/dev/null
    wait_for 10 outputs_are "WL-$((k - 1)) WL-$k" || fail "sway made no output WL-$k"
    unplug "WL-$((k - 1))"
    [ "$k" = 6 ] && break
    wait_for 10 logo_on "WL-$k" "$shots/wayland-removed-again.png" "$bar_x" $((screen_h - 64)) ||
      fail "the bar did not come back tucked away on WL-$k"
  done
  step "and the third surface closed in a row, seconds after the last, ends the bar"
  wait_for 10 ended || fail "the bar still runs after its third surface in a row was closed"
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 1 ] || fail "the bar ended with status $status: $(cat "$work/stderr.log")"
  local given_up='MastlineBeta: The Wayland compositor closed the bar'"'"'s layer surface three times in a row, so the bar cannot be shown; start it with --platform x11 to run it on XWayland.'
  [ "$(tail -n 1 "$work/stderr.log")" = "$given_up" ] || fail "the bar did not say why it ended: $(cat "$work/stderr.log")"
  [ "$(grep -c . "$work/stderr.log")" = 3 ] || fail "the bar said more than its three sentences: $(cat "$work/stderr.log")"
  [ ! -e "$lock" ] || fail "the lock file $lock is still there"
}

idle() {
  start_flat_bar "$shots/wayland-idle.png"
  # Part of the measure: the start's own work (icon loads, first paints) is over before the count begins.
  sleep 2
  # A thread's voluntary switches count the times it went to sleep, that is its wake-ups.
  switches() { awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }' /proc/"$pid"/task/*/status; }
  local first last seconds=10
  step "the idle bar wakes about once a second over $seconds seconds: no polling of the compositor"
  first="$(switches)"
  sleep "$seconds" # the stretch measured
  last="$(switches)"
  step "$((last - first)) wake-ups in $seconds seconds"
  # The colon blinks on a subsurface, without a repaint: one wake-up a tick, as on X11. A repaint would
  # bring a frame callback and a buffer release to Qt's threads, some seven wake-ups a second, and a poll of
  # the compositor ten more.
  [ $((last - first)) -le $((seconds * 3)) ] || fail "$((last - first)) wake-ups in $seconds seconds"
  [ $((last - first)) -ge $((seconds / 2)) ] || fail "only $((last - first)) wake-ups: the clock does not tick"
}

# weston offers no layer-shell: the bar goes to its XWayland, or, told to stay on Wayland, says why.
weston_mode() {
  weston --backend=headless-backend.so --xwayland --socket=wayland-weston --width=1024 --height=768 \
    >"$work/weston.log" 2>&1 &
  sway_pid=$!
  x_display() { grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$'; }
  wait_for 20 x_display || fail "weston started no XWayland"
  export WAYLAND_DISPLAY=wayland-weston
  DISPLAY="$(x_display)"
  export DISPLAY
  settings Flat 0 0

  step "--platform wayland without a layer-shell names what is missing and ends with status 1"
  local status=0
  (cd "$work" && "$program" --platform wayland >/dev/null 2>"$work/forced.log") || status=$?
  [ "$status" = 1 ] || fail "--platform wayland under weston ended with status $status"
  grep -q 'offers no layer-shell (zwlr_layer_shell_v1)' "$work/forced.log" ||
    fail "--platform wayland under weston said: $(cat "$work/forced.log")"

  step "by default the bar runs on weston's XWayland, and says why"
  start_bar
  wait_for 10 grep -q 'offers no layer-shell, so the bar runs on XWayland' "$work/stderr.log" ||
    fail "no line says why the bar runs on XWayland"
  wait_for 20 xdotool search --name '^Form1$' || fail "the bar has no window on weston's XWayland ($DISPLAY)"
  bar_runs
}

# The lock file and launch socket of the settings folder $work: named after the SHA-256 of its real path.
folder_file() { printf '/tmp/mastline-%s/bar-%s.%s' "$(id -u)" "$(printf %s "$(realpath "$work")" | sha256sum | cut -c1-32)" "$1"; }

gone() {
  settings Flat 0 0
  start_bar
  wait_for 10 usable_width_is $((screen_w - 64)) || fail "the bar did not come up"
  wait_for 10 logo_at "$shots/wayland-gone.png" 0 || fail "no logo at the top"
  local lock socket
  lock="$(folder_file lock)"
  socket="$(folder_file sock)"
  [ -e "$lock" ] || fail "the running bar holds no lock file at $lock"
  wait_for 10 test -S "$socket" || fail "the running bar has no launch socket at $socket"

  step "sway is killed under the bar: the bar ends with status 1 and a sentence, not an abort"
  kill -KILL "$sway_pid"
  wait "$sway_pid" 2>/dev/null || true
  sway_pid=""
  kill -KILL "$holder_pid" 2>/dev/null || true
  holder_pid=""
  wait_for 10 ended || fail "the bar still runs after its compositor died"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 1 ] || fail "the bar ended with status $status: $(cat "$work/stderr.log")"
  grep -q 'The Wayland compositor on "[^"]*" went away, so the bar ends' "$work/stderr.log" ||
    fail "the bar did not say why it ended: $(cat "$work/stderr.log")"
  ! grep -q 'The Wayland connection' "$work/stderr.log" || fail "Qt's own line came too: $(cat "$work/stderr.log")"
  [ "$(grep -c . "$work/stderr.log")" = 1 ] || fail "the bar said more than its sentence: $(cat "$work/stderr.log")"

  step "the lock file and the launch socket are gone with the bar"
  [ ! -e "$lock" ] || fail "the lock file $lock is still there"
  [ ! -e "$socket" ] || fail "the launch socket $socket is still there"
}

scaled() {
  # Two buttons: logo, clock, buttons and recycler fit in the output's 400 logical pixels.
  mapfile -t records < <(four_buttons)
  settings Flat 0 0 "${records[@]:0:8}"
  local side=128 x=$((screen_w - 128)) logical_w=$((screen_w / 2))
  step "on an output of scale 2 the bar takes 64 logical pixels off the usable area"
  XDG_DATA_DIRS="$work/none" start_bar
  wait_for 10 usable_width_is $((logical_w - 64)) ||
    fail "the usable area is $(usable_width) logical pixels wide, not $((logical_w - 64))"
  bar_runs

  step "logo, button face and recycler are the 2x art, $side pixels each, pixel for pixel at the right edge"
  wait_picture "$shots/wayland-scaled.png" "$x" 0 "$art/form1buttons/01@2x.png" ||
    fail "the logo at $x, 0 is not the 2x art (see $shots/wayland-scaled.png)"
  exact_pixels "$shots/wayland-scaled.png" "$x" $((2 * side)) "$art/form1buttons/05@2x.png" ||
    fail "the first button's face at $x, $((2 * side)) is not the 2x art"
  exact_pixels "$shots/wayland-scaled.png" "$x" $((4 * side)) "$art/form1buttons/03@2x.png" ||
    fail "the recycler at $x, $((4 * side)) is not the 2x art"

  step "the 2x colon blinks on the 2x clock face, pixel for pixel in both states"
  colon_states "$x" "$side" "$art/form1buttons/02@2x.png" "$art/colon@2x.png" 2 ||
    fail "the colon's place does not show the 2x colon and the bare face in turn (see $shots/colon-*.png)"

  step "the output's scale set to 1 while the bar runs: the 1x art, and the 1x colon blinking on it"
  swaymsg output HEADLESS-1 scale 1 >/dev/null
  x=$((screen_w - 64))
  wait_for 10 usable_width_is $((screen_w - 64)) ||
    fail "the usable area is $(usable_width) pixels wide at scale 1, not $((screen_w - 64))"
  wait_picture "$shots/wayland-rescaled.png" "$x" 0 "$(art_png form1buttons 1)" ||
    fail "the logo at $x, 0 is not the 1x art once the scale is 1 (see $shots/wayland-rescaled.png)"
  colon_states "$x" 64 "$(art_png form1buttons 2)" "$art/colon.png" 1 ||
    fail "at scale 1 the colon's place does not show the 1x colon and the bare face in turn (see $shots/colon-*.png)"

  step "and back to 2: the 2x art and the 2x colon again"
  swaymsg output HEADLESS-1 scale 2 >/dev/null
  x=$((screen_w - side))
  wait_for 10 usable_width_is $((logical_w - 64)) ||
    fail "the usable area is $(usable_width) logical pixels wide at scale 2 again, not $((logical_w - 64))"
  wait_picture "$shots/wayland-rescaled-2.png" "$x" 0 "$art/form1buttons/01@2x.png" ||
    fail "the logo at $x, 0 is not the 2x art once the scale is 2 again (see $shots/wayland-rescaled-2.png)"
  colon_states "$x" "$side" "$art/form1buttons/02@2x.png" "$art/colon@2x.png" 2 ||
    fail "at scale 2 again the colon's place does not show the 2x colon and the bare face in turn (see $shots/colon-*.png)"
  bar_runs
}

keys() {
  settings Flat 0 0 1 One "" "$probe one" 2 Two "" "$probe two"
  start_bar
  wait_for 10 usable_width_is $((screen_w - 64)) || fail "the bar did not come up"
  settle_bar

  step "Super+2, bound in sway's configuration to --launch 2, starts the second button's program"
  wtype -M logo 2 -m logo
  wait_records "$work/probe.txt" 1 || fail "the key binding started nothing: $(cat "$work/stderr.log")"
  grep -qx 'arg=two' "$work/probe.txt" || fail "the key started $(grep '^arg' "$work/probe.txt")"

  step "Super+1 then starts the first"
  wtype -M logo 1 -m logo
  wait_records "$work/probe.txt" 2 || fail "the second key binding started nothing"
  grep -qx 'arg=one' "$work/probe.txt" || fail "Super+1 started $(grep '^arg' "$work/probe.txt")"
  bar_runs
}

case "$mode" in
BASIC) start_sway && basic ;;
INPUT) start_sway && input ;;
DRAG) start_sway && drag ;;
NORESERVE) start_sway && noreserve ;;
OUTPUTS) start_sway && outputs ;;
REMOVED) start_nested_sway && removed ;;
DROP) start_sway && drops ;;
IDLE) start_sway && idle ;;
WESTON) weston_mode ;;
GONE) start_sway && gone ;;
SCALED) start_sway 'output HEADLESS-1 scale 2' && scaled ;;
KEYS)
  folder="$(realpath "$work")"
  start_sway "bindsym Mod4+1 exec $program --settings-dir $folder --launch 1" \
    "bindsym Mod4+2 exec $program --settings-dir $folder --launch 2" && keys
  ;;
*) fail "unknown mode $mode" ;;
esac
step "passed"

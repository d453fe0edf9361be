#!/usr/bin/env bash
# examplefolder-e2e.sh: the bundled example, copied to a folder of its own as the README suggests and
# started from another folder with --settings-dir or --user-settings, shows its own two icons (written as
# paths relative to the settings file) and says nothing about them on stderr.
# Usage: examplefolder-e2e.sh MASTLINEBETA EXAMPLES-DIR SCREENSHOT-DIR
set -euo pipefail
program="$1"
examples="$2"
shots="$3"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame examplefolder-e2e

step "the example in a settings folder and in a configuration folder; the bar starts from an empty folder"
mkdir -p "$work/settings" "$work/config/mastline" "$work/elsewhere"
for folder in "$work/settings" "$work/config/mastline"; do
  cp -r "$examples/mastline.ini" "$examples/icons" "$folder/"
done
# The opaque middle of each 48 x 48 picture: its rounded corners show the button face, which varies.
for name in fonts hello; do
  convert "$examples/icons/$name.ico[2]" -crop 32x32+8+8 +repage "$work/$name-middle.png"
done

for option in --settings-dir --user-settings; do
  step "$option: the bar maps with the example's four buttons"
  args=("$option")
  [ "$option" = --settings-dir ] && args+=("$work/settings")
  (cd "$work/elsewhere" && XDG_CONFIG_HOME="$work/config" exec "$program" "${args[@]}" \
    >"$work/stdout.log" 2>"$work/stderr.log") &
  pid=$!
  bar="$(bar_window)" || fail "the bar window was not mapped with $option"
  read -r x y w h < <(geometry "$bar")
  [ "$w $h" = "64 $((7 * 64))" ] || fail "the bar is ${w}x$h with $option"

  step "$option: the third and fourth buttons show the example's own icons"
  shot="$shots/example${option//-/_}.png"
  # Button slot s has its icon 8 pixels into its face, at (s + 2) x 64 from the bar's top.
  wait_for 10 shows_like "$shot" $((x + 16)) $((y + 4 * 64 + 16)) "$work/fonts-middle.png" ||
    fail "the Fonts button does not show icons/fonts.ico with $option ($shot)"
  shows_like "$shot" $((x + 16)) $((y + 5 * 64 + 16)) "$work/hello-middle.png" ||
    fail "the Hello button does not show icons/hello.ico with $option ($shot)"

  step "$option: stderr says nothing of the two icons"
  settle
  if grep -E 'icons/(fonts|hello)\.ico' "$work/stderr.log"; then
    fail "stderr names the example's icons with $option"
  fi
  stop_bar
done
step "passed"

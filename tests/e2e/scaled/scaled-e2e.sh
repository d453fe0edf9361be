#!/usr/bin/env bash
# scaled-e2e.sh: the real MastlineBeta at QT_SCALE_FACTOR=2 shows the art drawn at twice the size, pixel for
# pixel, on a bar of the same logical layout (64 logical pixels wide); at 1 it shows the art at 1.
# Usage: scaled-e2e.sh MASTLINEBETA ART-DIRECTORY SCREENSHOT-DIR
set -euo pipefail
program="$1"
art="$2"
shots="$3"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame scaled-e2e

# The picture of Form1.Buttons at INDEX for SCALE, as the art tool wrote it.
art_file() {
  local name
  name="$(printf '%02d' "$1")"
  if [ "$2" = 1 ]; then echo "$art/form1buttons/$name.png"; else echo "$art/form1buttons/$name@${2}x.png"; fi
}

# Logo, blank button face and recycler of each texture: the flat face and the marble's noise.
for case in 'Flat 1 5 3' 'Marble 11 20 13'; do
  read -r texture logo face recycler <<<"$case"
  # One entry whose icon is in no theme, so that its button shows the bare face.
  printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' "$texture" '*NUMENTRIES*' 1 '*STARTUPSTATE*' 0 '*YOURIQ*' 0 \
    '*Begin*' 1 'Bare' 'mastline-nowhere' 'true' >"$work/mastline.ini"
  for scale in 1 2; do
    step "$texture at scale $scale: logo, clock, one button and the recycler, each $((64 * scale)) pixels"
    (cd "$work" && QT_SCALE_FACTOR="$scale" XDG_DATA_DIRS="$work/none" exec "$program" \
      >"$work/stdout.log" 2>"$work/stderr.log") &
    pid=$!
    bar="$(bar_window)" || fail "the bar window was not mapped at scale $scale: $(cat "$work/stderr.log")"
    read -r x y w h < <(geometry "$bar")
    side=$((64 * scale))
    [ "$w $h" = "$side $((4 * side))" ] || fail "the $texture bar is ${w}x$h at scale $scale"
    shot="$shots/scaled-$texture-$scale.png"
    wait_picture "$shot" "$x" "$y" "$(art_file "$logo" "$scale")" ||
      fail "the logo at scale $scale is not the art for scale $scale pixel for pixel ($shot)"
    exact_pixels "$shot" "$x" $((y + 2 * side)) "$(art_file "$face" "$scale")" ||
      fail "the button face at scale $scale is not the art for scale $scale pixel for pixel ($shot)"
    exact_pixels "$shot" "$x" $((y + 3 * side)) "$(art_file "$recycler" "$scale")" ||
      fail "the recycler at scale $scale is not the art for scale $scale pixel for pixel ($shot)"
    stop_bar
  done
done
step "passed"

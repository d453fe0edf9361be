#!/usr/bin/env bash
# icons-e2e.sh: the real MastlineBeta shows an icon named by its theme, pixel for pixel, at scale 1 and at
# scale 2, where the theme's art for twice the pixels is shown at its own pixels; a name found in no theme
# leaves its button without an icon and says so once on stderr; pictures far larger than an icon (a
# 4000 x 3000 photograph, a PNG just over 1024 x 1024) show on their buttons, squeezed to the icon.
# Usage: icons-e2e.sh MASTLINEBETA SCREENSHOT-DIR
set -euo pipefail
program="$1"
shots="$2"
mkdir -p "$shots"
# shellcheck source=../../support/x11-helpers.sh
. "$(dirname "$0")/../../support/x11-helpers.sh"

e2e_frame icons-e2e

step "a fixture theme in a private data folder: hicolor with a 48 and a 48@2 folder"
theme="$work/data/icons/hicolor"
mkdir -p "$theme/48x48/apps" "$theme/48x48@2/apps" "$work/run"
printf '%s\n' '[Icon Theme]' 'Name=Hicolor' 'Directories=48x48/apps,48x48@2/apps' \
  '[48x48/apps]' 'Size=48' 'Type=Fixed' '[48x48@2/apps]' 'Size=48' 'Scale=2' 'Type=Fixed' >"$theme/index.theme"
# Checks of 6 pixels: any scaling, smooth or not, would move or blur their edges.
convert -size 48x48 pattern:checkerboard -scale 100% -fill '#d01010' -opaque '#999999' \
  -fill '#10d010' -opaque '#666666' -depth 8 -type TrueColor "$theme/48x48/apps/mastline-e2e.png"
convert -size 96x96 pattern:checkerboard -fill '#1010d0' -opaque '#999999' -fill '#f0f010' -opaque '#666666' \
  -depth 8 -type TrueColor "$theme/48x48@2/apps/mastline-e2e.png"
printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' 'Flat' '*NUMENTRIES*' 2 '*STARTUPSTATE*' 0 '*YOURIQ*' 0 '*Begin*' \
  1 'Themed' 'mastline-e2e' 'true' 2 'Unknown' 'mastline-nowhere' 'true' >"$work/run/mastline.ini"

for scale in 1 2; do
  step "scale $scale: the first button shows the theme's picture for scale $scale at its own pixels"
  (cd "$work/run" && XDG_DATA_DIRS="$work/data" QT_SCALE_FACTOR="$scale" exec "$program" \
    >"$work/stdout.log" 2>"$work/stderr-$scale.log") &
  pid=$!
  bar="$(bar_window)" || fail "the bar window was not mapped at scale $scale"
  read -r x y w h < <(geometry "$bar")
  [ "$w $h" = "$((64 * scale)) $((5 * 64 * scale))" ] || fail "the bar is ${w}x$h at scale $scale"
  shot="$shots/icons-$scale.png"
  picture="$theme/48x48/apps/mastline-e2e.png"
  [ "$scale" = 2 ] && picture="$theme/48x48@2/apps/mastline-e2e.png"
  # Icons load in the background and fill in when they come.
  wait_for 10 shows_like "$shot" $((x + 8 * scale)) $((2 * 64 * scale + 8 * scale)) "$picture" ||
    fail "the icon at scale $scale is not the theme's picture pixel for pixel ($shot)"

  step "scale $scale: the unknown name is one line on stderr, and its button shows no icon"
  wait_for 5 grep -q 'icon mastline-nowhere is in no icon theme' "$work/stderr-$scale.log" || true
  settle
  [ "$(grep -c 'icon mastline-nowhere is in no icon theme' "$work/stderr-$scale.log")" = 1 ] ||
    fail "stderr does not say once that the icon is in no theme: $(cat "$work/stderr-$scale.log")"
  stop_bar
done

# colour_is SHOT X Y CHANNEL: the pixel at X, Y is mostly CHANNEL ("red" or "blue"): over 180 in it, under 80
# in the other.
colour_is() {
  local r b
  read -r r _ b < <(convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:)
  case "$4" in
    red) [ "$r" -gt 180 ] && [ "$b" -lt 80 ] ;;
    blue) [ "$b" -gt 180 ] && [ "$r" -lt 80 ] ;;
  esac
}
# shows_halves SHOT X Y: the 48 x 48 icon at X, Y is red on its left half and blue on its right.
shows_halves() { shoot "$1" && colour_is "$1" $(($2 + 6)) $(($3 + 24)) red && colour_is "$1" $(($2 + 41)) $(($3 + 24)) blue; }

step "large pictures: a 4000 x 3000 JPEG and a 1025 x 1025 PNG, red on the left and blue on the right"
convert -size 2000x3000 xc:'#e01010' -size 2000x3000 xc:'#1010e0' +append "$work/run/photograph.jpg"
convert -size 513x1025 xc:'#e01010' -size 512x1025 xc:'#1010e0' +append -depth 8 "$work/run/large.png"
printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' 'Flat' '*NUMENTRIES*' 2 '*STARTUPSTATE*' 0 '*YOURIQ*' 0 '*Begin*' \
  1 'Photograph' "$work/run/photograph.jpg" 'true' 2 'Large' "$work/run/large.png" 'true' >"$work/run/mastline.ini"
(cd "$work/run" && XDG_DATA_DIRS="$work/data" exec "$program" >"$work/stdout.log" 2>"$work/stderr-large.log") &
pid=$!
bar="$(bar_window)" || fail "the bar window was not mapped with the large pictures"
read -r x y _ _ < <(geometry "$bar")
for button in 0 1; do
  shot="$shots/icons-large-$button.png"
  wait_for 10 shows_halves "$shot" $((x + 8)) $((y + (2 + button) * 64 + 8)) ||
    fail "user button $((button + 1)) does not show its large picture squeezed to 48 x 48 ($shot)"
done
step "large pictures: nothing was said of them on stderr"
settle
[ ! -s "$work/stderr-large.log" ] || ! grep -q 'photograph.jpg\|large.png' "$work/stderr-large.log" ||
  fail "stderr speaks of the large pictures: $(cat "$work/stderr-large.log")"
stop_bar
step "passed"

# x11-helpers.sh: shell functions that find, drive and photograph MastlineBeta's windows on a running X
# server (see tests/support/with-xvfb). Sourced by the end-to-end tests and by scripts/make-screenshots.
# The caller sets: pid (the bar's process id) and work (a scratch directory).

# The dialog's controls are placed in twips; these screens have 15 twips to the pixel.
kTwipsPerPixel=15
kDialogCaption='Mastline Configuration'
kNoticeTitle='Mastline settings'

# screen_size: prints "width height" of the X screen in pixels.
screen_size() { xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }'; }

# geometry WINDOW: prints "x y width height" of a mapped window, from xwininfo.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}

# bar_window: the bar's window once it is mapped; fails when the process ends or nothing shows in 10 s.
bar_window() {
  local id
  for _ in $(seq 1 100); do
    id="$(xdotool search --all --onlyvisible --pid "$pid" --name '^Form1$' 2>/dev/null | head -n 1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# named_window TITLE: the first visible window of the bar's process with exactly this title, waiting 10 s.
named_window() {
  local id
  for _ in $(seq 1 100); do
    id="$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

dialog_window() { named_window "$kDialogCaption"; }

# wait_gone TITLE: waits until no visible window has this title.
wait_gone() {
  for _ in $(seq 1 100); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

# wait_top WINDOW TOP: waits until the window's top is TOP; prints the last top seen when it is not.
wait_top() {
  local y=""
  for _ in $(seq 1 50); do
    read -r _ y _ _ < <(geometry "$1")
    [ "$y" = "$2" ] && return 0
    sleep 0.1
  done
  echo "$y"
  return 1
}

# wait_ended SECONDS: waits until the bar's process has ended.
wait_ended() {
  for _ in $(seq 1 $(($1 * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# at WINDOW X Y [BUTTON]: a click at pixel X, Y of the window's client area.
at() {
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
  sleep 0.3
}

# double_click X Y: a double click with the left button at a pixel of the screen.
double_click() { xdotool mousemove --sync "$1" "$2" click --repeat 2 --delay 80 1; }

# records FILE: the number of complete probe records in the file.
records() { [ -f "$1" ] && grep -c '^end$' "$1" || echo 0; }

# wait_records FILE COUNT: waits until the file holds COUNT probe records.
wait_records() {
  for _ in $(seq 1 100); do
    [ "$(records "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# centre LEFT WIDTH: the pixel at the middle of a control placed at LEFT and WIDTH twips.
centre() { echo $((($1 + $2 / 2) / kTwipsPerPixel)); }

# type_into WINDOW X Y TEXT: clicks a text box and replaces what it holds with TEXT.
type_into() {
  at "$1" "$2" "$3"
  xdotool key --clearmodifiers ctrl+a type --delay 20 "$4"
}

# The dialog's controls, in pixels of its client area. The tabs sit at the top of the strip: a point near
# the left end of each, so that a font a little wider or narrower still hits the same tab.
kTabY=16
kButtonsTabX=105
kAboutTabX=232
kCommandY="$(centre 5025 375)"
kShutDownX="$(centre 675 1455)"
kCancelX="$(centre 3825 1455)"
kOkX="$(centre 5400 1335)"
# The button list page sits at 225, 450 twips; its properties frame at 3300, 120 within it.
kFrameLeft=$((225 + 3300))
kFrameTop=$((450 + 120))
kNameBox="$(centre $((kFrameLeft + 675)) 2415) $(centre $((kFrameTop + 1125)) 285)"
kPathBox="$(centre $((kFrameLeft + 675)) 1965) $(centre $((kFrameTop + 1575)) 285)"
kIconBox="$(centre $((kFrameLeft + 675)) 1965) $(centre $((kFrameTop + 2025)) 285)"
kSetButton="$(centre $((kFrameLeft + 900)) 1290) $(centre $((kFrameTop + 2550)) 345)"
kCreateButton="$(centre $((225 + 5505)) 960) $(centre $((450 + 3405)) 465)"
# The Create picture's top left corner, for comparing it with the art.
kCreatePicture="$(((225 + 5505) / kTwipsPerPixel)) $(((450 + 3405) / kTwipsPerPixel))"

# same_pixels SHOT X Y PICTURE: the screenshot shows PICTURE at X, Y. Its transparent parts are laid over
# the colour that the screenshot has at the picture's top left corner (transparent in the art that has any
# transparency, such as the dialog's rounded buttons), and a 2 % tolerance absorbs the rounding of blended
# edges: too little to let another state of the same button pass.
same_pixels() {
  local size background differ
  size="$(identify -format '%wx%h' "$4")" || return 1
  convert "$1" -crop "${size}+$2+$3" +repage -alpha off "$work/crop.png" || return 1
  background="$(convert "$work/crop.png" -format '%[pixel:p{0,0}]' info:)" || return 1
  convert "$4" -background "$background" -alpha remove -alpha off "$work/want.png" || return 1
  differ="$(compare -fuzz 2% -metric AE "$work/crop.png" "$work/want.png" null: 2>&1)"
  [ "$differ" = 0 ]
}

# same_region SHOT-A SHOT-B GEOMETRY: both screenshots hold the same pixels in GEOMETRY (WxH+X+Y).
same_region() {
  convert "$1" -crop "$3" +repage -alpha off "$work/region-a.png" || return 1
  convert "$2" -crop "$3" +repage -alpha off "$work/region-b.png" || return 1
  [ "$(compare -metric AE "$work/region-a.png" "$work/region-b.png" null: 2>&1)" = 0 ]
}

# shoot FILE: a screenshot of the whole screen.
shoot() { import -window root "$1"; }

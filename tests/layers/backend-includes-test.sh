#!/usr/bin/env bash
# backend-includes-test.sh: the backend include check finds what breaks the rule in small trees, lets a
# program's main.cpp be, and finds nothing in the source tree.
# Usage: backend-includes-test.sh CHECK SOURCE-ROOT
set -uo pipefail
check="$1"
source_root="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# tree NAME EXPECTED-STATUS EXPECTED-TEXT FILE LINE: a tree holding one file with one line, checked.
tree() {
  local name="$1" expected="$2" text="$3" file="$4" line="$5"
  mkdir -p "$work/$name/$(dirname "$file")"
  printf '// %s\n%s\n' "$file" "$line" >"$work/$name/$file"
  "$check" "$work/$name" >"$work/$name.log" 2>&1
  local status=$?
  if [ "$status" != "$expected" ] || { [ -n "$text" ] && ! grep -q -- "$text" "$work/$name.log"; }; then
    echo "backend-includes-test: FAILED: $name: status $status, expected $expected and \"$text\"" >&2
    cat "$work/$name.log" >&2
    failed=1
  else
    echo "backend-includes-test: $name: as expected"
  fi
}

tree x11-in-bar 1 "bar/LaunchRequests.cpp:2:" bar/LaunchRequests.cpp '#include "platform/x11/X11ButtonKeys.h"'
tree wayland-in-a-header 1 "clockface/ClockFace.h:2:" clockface/ClockFace.h '#include "platform/wayland/LayerShell.h"'
tree spaced-and-angled 1 "settings/SettingsFile.cpp:2:" settings/SettingsFile.cpp '  #  include <platform/x11/X11Desktop.h>'
tree nested-folder 1 "converter/import/Source.cpp:2:" converter/import/Source.cpp '#include "platform/x11/SecondaryWindow.h"'
tree in-a-main 0 "" bar/main.cpp '#include "platform/x11/X11Desktop.h"'
tree a-seam 0 "" configdialog/ConfigDialog.cpp '#include "platform/Desktop.h"'
tree commented-out 0 "" bar/Form1.cpp '// #include "platform/x11/X11Desktop.h"'

if "$check" "$source_root" >"$work/source.log" 2>&1; then
  echo "backend-includes-test: the source tree: as expected"
else
  echo "backend-includes-test: FAILED: the source tree breaks the rule:" >&2
  cat "$work/source.log" >&2
  failed=1
fi
exit $failed

#!/usr/bin/env bash
# layers-test.sh: the configure step refuses a link that runs up the ranks, and a library without a rank.
# Usage: layers-test.sh LAYERS-MODULE PROBE-FOLDER
set -uo pipefail
module="$1"
probe="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# configure NAME EXPECTED-STATUS EXPECTED-TEXT CMAKE-ARGS...
configure() {
  local name="$1" expected="$2" text="$3"
  shift 3
  cmake -S "$probe" -B "$work/$name" -DMASTLINE_LAYERS="$module" "$@" >"$work/$name.log" 2>&1
  local status=$?
  if { [ "$expected" = 0 ] && [ $status -ne 0 ]; } || { [ "$expected" != 0 ] && [ $status -eq 0 ]; } ||
    ! grep -q -- "$text" "$work/$name.log"; then
    echo "layers-test: FAILED: $name: status $status, expected $expected and \"$text\"" >&2
    cat "$work/$name.log" >&2
    failed=1
  else
    echo "layers-test: $name: as expected"
  fi
}

configure down 0 "Generating done" -DPROBE_FROM=mastline_settings -DPROBE_TO=mastline_model
configure same-rank 0 "Generating done" -DPROBE_FROM=mastline_bar_logic -DPROBE_TO=mastline_bar_logic
configure up 1 "mastline_settings (rank 3) links mastline_bar_logic (rank 5)" \
  -DPROBE_FROM=mastline_settings -DPROBE_TO=mastline_bar_logic
configure unranked 1 "The library mastline_unranked (.*) has no rank" -DPROBE_UNRANKED=ON \
  -DPROBE_FROM=mastline_unranked -DPROBE_TO=mastline_model
exit $failed

#!/usr/bin/env bash
# launch-latency.sh: how long after the release of a double click on a user button its program runs.
# Usage: launch-latency.sh MASTLINEBETA PROBE-PROGRAM [RUNS]   (on a running X server; see with-xvfb)
# Each run double-clicks the bar's first button with xdotool, takes the wall-clock time right after the
# second release has been sent, and reads the time at which the started probe entered its main. The figure
# is that difference minus the flash's 300 ms; the median of the runs is printed last.
set -uo pipefail
program="$1"
probe="$2"
runs="${3:-25}"

work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

printf '%s\r\n' '*VERSION 2*' '*TEXTURE*' 'Flat' '*NUMENTRIES*' '1' '*STARTUPSTATE*' '0' '*YOURIQ*' '0' \
  '*Begin*' '1' 'Probe' '' "$probe" >"$work/mastline.ini"
out="$work/probe.txt"
(cd "$work" && exec env MASTLINE_PROBE_OUT="$out" "$program" >/dev/null 2>&1) &
pid=$!
for _ in $(seq 1 100); do
  xdotool search --all --onlyvisible --pid "$pid" --name '^Form1$' >/dev/null 2>&1 && break
  sleep 0.1
done

read -r screen_w _ < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
xdotool mousemove --sync $((screen_w - 32)) $((2 * 64 + 32))
# count: the complete records the probe has written so far.
count() { local n; n="$(grep -c '^end$' "$out" 2>/dev/null)"; echo "${n:-0}"; }
latencies=()
for run in $(seq 1 "$runs"); do
  before="$(count)"
  xdotool click 1
  sleep 0.08
  xdotool mousedown 1 mouseup 1
  released="$EPOCHREALTIME" # taken in the shell itself: no process start between the release and the clock
  for _ in $(seq 1 200); do
    [ "$(count)" -gt "$before" ] && break
    sleep 0.02
  done
  [ "$(count)" -gt "$before" ] || { echo "launch-latency: run $run started nothing" >&2; exit 1; }
  started="$(grep '^realtime_ns=' "$out" | tail -n 1 | cut -d= -f2)"
  released_ns="${released/./}000"
  latency_us=$(( (started - released_ns) / 1000 - 300000 ))
  latencies+=("$latency_us")
  awk -v run="$run" -v us="$latency_us" 'BEGIN { printf "run %2d: %8.3f ms\n", run, us / 1000 }'
  sleep 0.6 # past the double-click interval, so that the next click is a new one
done

printf '%s\n' "${latencies[@]}" | sort -n | awk -v runs="$runs" '{ v[NR] = $1 } END {
  median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "median over %d runs: %.3f ms (release to the child'"'"'s main, minus the 300 ms flash)\n", runs, median / 1000
}'

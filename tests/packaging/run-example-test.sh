#!/usr/bin/env bash
# run-example-test.sh: scripts/run-example without a display shows the bar on a private X server, from a
# copy of the example settings in a scratch folder, and leaves the repository's example as it was.
# Usage: run-example-test.sh BUILD-DIR
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work" "${scratch:-}"' EXIT
fail() { echo "run-example-test: FAILED: $*" >&2; exit 1; }

before="$(cd "$top/examples" && find . -type f -exec sha256sum {} + | sort)"
if ! env -u DISPLAY MASTLINE_BUILD="$build" MASTLINE_EXAMPLE_SHOT="" "$top/scripts/run-example" >"$work/out.log" 2>&1; then
  cat "$work/out.log"; fail "scripts/run-example failed"
fi
cat "$work/out.log"

echo "run-example-test: the bar ran on a copy of the example outside the repository"
scratch="$(sed -n 's/^run-example: the bar runs on a copy of the example settings in //p' "$work/out.log")"
[[ -n $scratch && -d $scratch ]] || fail "run-example did not say which scratch folder it used"
case "$(realpath "$scratch")/" in "$top"/*) fail "the scratch folder $scratch lies inside the repository" ;; esac
cmp -s "$scratch/mastline.ini" "$top/examples/mastline.ini" || fail "the scratch folder holds no copy of the settings"

echo "run-example-test: the screenshot shows the bar"
shot="$(sed -n 's/^run-example: the bar was mapped; screenshot saved to //p' "$work/out.log")"
[ -f "$shot" ] || fail "no screenshot was saved"
[ "$(identify -format '%wx%h' "$shot")" = 1024x768 ] || fail "the screenshot is not of the whole private screen"

echo "run-example-test: the repository's example is unchanged"
after="$(cd "$top/examples" && find . -type f -exec sha256sum {} + | sort)"
[ "$before" = "$after" ] || fail "the repository's examples changed"
echo "run-example-test: passed"

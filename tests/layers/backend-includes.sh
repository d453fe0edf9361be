#!/usr/bin/env bash
# backend-includes.sh: only a program's main.cpp includes a window system backend; the application code
# and the layers under it see the seams alone.
# Usage: backend-includes.sh SOURCE-ROOT. Lists each include that breaks the rule and fails if there is one.
set -uo pipefail
root="$1"
folders=(bar clockface configdialog converter settings model art forms readers)
found=0
for folder in "${folders[@]}"; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r hit; do
    echo "backend-includes: ${hit#"$root"/}: only a program's main.cpp may include a backend; reach it through a seam in platform/" >&2
    found=1
  done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]platform/(x11|wayland)/' \
    "$root/$folder" | grep -vE '^[^:]*/main\.cpp:')
done
exit $found

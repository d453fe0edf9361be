#!/usr/bin/env bash
# package-test.sh: installs a built tree into a temporary prefix and builds its Debian package, then checks
# what lands where, that the menu entries find their programs and icons, and the package's dependencies.
# Usage: package-test.sh BUILD-DIR
set -uo pipefail
build="$(realpath "$1")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "package-test: FAILED: $*" >&2; exit 1; }
step() { echo "package-test: $*"; }

# Every file the installation holds, below the prefix. Nothing else may be installed: a test helper or a
# library that slips into the install rules would show here.
expected_files=(
  bin/MastlineBeta
  bin/revlift
  share/applications/mastlinebeta.desktop
  share/applications/revlift.desktop
  share/doc/mastline/examples/icons/fonts.ico
  share/doc/mastline/examples/icons/hello.ico
  share/doc/mastline/examples/mastline.ini
  share/icons/hicolor/16x16/apps/mastline-revlift.png
  share/icons/hicolor/16x16/apps/mastline.png
  share/icons/hicolor/48x48/apps/mastline-revlift.png
  share/icons/hicolor/48x48/apps/mastline.png
  share/man/man1/MastlineBeta.1.gz
  share/man/man1/revlift.1.gz
)
expected_list="$(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort)"

# Packages the programs cannot run without: the Qt libraries they link, the xcb platform plugin's package
# and the SVG image plugin's, which nothing links.
required_depends=(libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libxcb-ewmh2)

# desktop_key FILE KEY: the value of KEY in the desktop entry's main group.
desktop_key() { awk -F= -v key="$2" '/^\[/ { main = ($0 == "[Desktop Entry]") } main && $1 == key { print $2 }' "$1"; }

for tool in cmake cpack dpkg-deb dpkg-shlibdeps file identify man; do
  command -v "$tool" >/dev/null || fail "$tool is not installed: run scripts/install-deps"
done

root="$work/root"
step "cmake --install puts exactly the expected files below the prefix"
cmake --install "$build" --prefix "$root" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
installed="$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)"
[ "$installed" = "$expected_list" ] ||
  fail "the installed files differ from the expected ones:"$'\n'"$(diff <(echo "$expected_list") <(echo "$installed"))"
for program in MastlineBeta revlift; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not executable"
  file -b "$root/bin/$program" | grep -q '^ELF' || fail "bin/$program is not a program: $(file -b "$root/bin/$program")"
done

step "each menu entry starts an installed program and names an icon installed at 16 and 48 pixels"
for entry in "$root"/share/applications/*.desktop; do
  name="$(basename "$entry")"
  [ "$(desktop_key "$entry" Type)" = Application ] || fail "$name is not of type Application"
  [ -n "$(desktop_key "$entry" Name)" ] || fail "$name has no Name"
  exec_line="$(desktop_key "$entry" Exec)"
  [ -x "$root/bin/${exec_line%% *}" ] || fail "$name runs \"$exec_line\", which is not installed in bin/"
  icon="$(desktop_key "$entry" Icon)"
  for size in 16 48; do
    picture="$root/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ -f "$picture" ] || fail "$name names the icon \"$icon\", which has no ${size}x$size picture"
    measured="$(identify -format '%wx%h' "$picture")" || fail "the icon $picture cannot be read"
    [ "$measured" = "${size}x$size" ] || fail "the ${size}x$size icon $icon measures $measured"
  done
done

step "each man page renders without warnings and names its program"
for page in MastlineBeta revlift; do
  text="$(MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1.gz" 2>"$work/man.err")" ||
    fail "man cannot render $page.1"
  [ ! -s "$work/man.err" ] || fail "$page.1 renders with warnings: $(cat "$work/man.err")"
  grep -q "^ *$page - " <<<"$text" || fail "the NAME section of $page.1 does not name $page"
done

step "cpack -G DEB builds one package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
mapfile -t debs < <(find "$work/package" -maxdepth 1 -name '*.deb')
[ ${#debs[@]} = 1 ] || fail "cpack made ${#debs[@]} packages, not one"
deb="${debs[0]}"

step "the package holds the same files below /usr, the programs executable"
contents="$(dpkg-deb -c "$deb")" || fail "dpkg-deb cannot list $deb"
packaged="$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | sed 's|^\./usr/||' | LC_ALL=C sort)"
[ "$packaged" = "$expected_list" ] ||
  fail "the package's files differ from the expected ones:"$'\n'"$(diff <(echo "$expected_list") <(echo "$packaged"))"
for program in MastlineBeta revlift; do
  grep -Eq "^-rwxr-xr-x root/root .* \./usr/bin/$program\$" <<<"$contents" ||
    fail "usr/bin/$program is not an executable owned by root: $(grep "/$program\$" <<<"$contents")"
done

step "the control fields name the package, this machine's architecture and real runtime dependencies"
[ "$(dpkg-deb -f "$deb" Package)" = mastline ] || fail "the package is named \"$(dpkg-deb -f "$deb" Package)\""
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "the package is for \"$(dpkg-deb -f "$deb" Architecture)\""
depends="$(dpkg-deb -f "$deb" Depends)"
[ -n "$depends" ] || fail "the package has no Depends field"
mapfile -t named < <(tr ',|' '\n' <<<"$depends" | sed -E 's/\(.*\)//; s/^ +//; s/ +$//' | grep -v '^$' | sort -u)
for package in "${required_depends[@]}"; do
  printf '%s\n' "${named[@]}" | grep -qx "$package" || fail "Depends does not name $package: $depends"
done
for package in "${named[@]}"; do
  # The build machine has every runtime package installed, so a name it does not know is misspelt.
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    fail "Depends names \"$package\", which is no installed Debian package"
  [[ "$package" != *-dev ]] || fail "Depends names the development package $package"
done
step "passed"

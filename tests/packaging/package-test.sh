#!/usr/bin/env bash
# package-test.sh: builds the Debian package from a clean build directory with the README's command, runs
# lintian and the AppStream validator on it, checks what lands where, installs it (on this machine when run
# as root and the package is not installed already, else into a scratch root), starts the installed bar on
# a private Xvfb, and removes the package again.
# Usage: package-test.sh MENU-ICON-SIZE...
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || { echo "usage: package-test.sh MENU-ICON-SIZE..." >&2; exit 2; }

work="$(mktemp -d)"
installed_here=""
cleanup() {
  if [ -n "$installed_here" ]; then
    apt-get remove --purge -y -qq mastline >"$work/remove.log" 2>&1 || cat "$work/remove.log" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "package-test: FAILED: $*" >&2; exit 1; }
step() { echo "package-test: $*"; }

# Every file the package holds below /usr. Nothing else may be installed: a test helper or a library that
# slips into the install rules would show here.
expected_files=(
  bin/MastlineBeta
  bin/revlift
  share/applications/mastlinebeta.desktop
  share/applications/revlift.desktop
  share/doc/mastline/changelog.Debian.gz
  share/doc/mastline/copyright
  share/doc/mastline/examples/autostart/mastlinebeta.desktop
  share/doc/mastline/examples/icons/fonts.ico
  share/doc/mastline/examples/icons/hello.ico
  share/doc/mastline/examples/mastline.ini
  share/icons/hicolor/scalable/apps/mastline-revlift.svg
  share/icons/hicolor/scalable/apps/mastline.svg
  share/lintian/overrides/mastline
  share/man/man1/MastlineBeta.1.gz
  share/man/man1/revlift.1.gz
  share/metainfo/org.example.mastline.mastlinebeta.metainfo.xml
  share/metainfo/org.example.mastline.revlift.metainfo.xml
)
for size in "${sizes[@]}"; do
  expected_files+=("share/icons/hicolor/${size}x$size/apps/mastline-revlift.png"
    "share/icons/hicolor/${size}x$size/apps/mastline.png")
done
expected_list="$(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort)"

# Packages the programs cannot run without: the Qt libraries they link, the xcb platform plugin's package
# and the packages of the SVG image plugin and of the Wayland platform plugin, which nothing links.
required_depends=(libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 qt6-wayland libxcb-ewmh2)

# desktop_key FILE KEY: the value of KEY in the desktop entry's main group.
desktop_key() { awk -F= -v key="$2" '/^\[/ { main = ($0 == "[Desktop Entry]") } main && $1 == key { print $2 }' "$1"; }

for tool in cmake cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli rsvg-convert file identify man Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed: run scripts/install-deps"
done

step "the README's command builds one package from a clean build directory"
"$top/scripts/build-package" "$work/build" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "scripts/build-package failed"; }
deb="$(tail -n 1 "$work/build.log")"
[ -f "$deb" ] || fail "scripts/build-package did not end with the path of a package: $deb"
[ "$(find "$work/build" -maxdepth 1 -name '*.deb' | wc -l)" = 1 ] || fail "the build made more than one package"

step "lintian reports no error and no warning"
lintian --fail-on error,warning --info --display-info "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian found errors or warnings in $(basename "$deb")"; }
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian printed errors or warnings"
sed -n 's/^\([IP]: \)/  \1/p' "$work/lintian.log"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack $deb"

step "the AppStream metadata of both programs passes the pedantic validator"
appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli refuses the metadata"; }

step "the package holds exactly the expected files below /usr, the programs executable and without run path"
contents="$(dpkg-deb -c "$deb")" || fail "dpkg-deb cannot list $deb"
packaged="$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | sed 's|^\./usr/||' | LC_ALL=C sort)"
[ "$packaged" = "$expected_list" ] ||
  fail "the package's files differ from the expected ones:"$'\n'"$(diff <(echo "$expected_list") <(echo "$packaged"))"
for program in MastlineBeta revlift; do
  grep -Eq "^-rwxr-xr-x root/root .* \./usr/bin/$program\$" <<<"$contents" ||
    fail "usr/bin/$program is not an executable owned by root: $(grep "/$program\$" <<<"$contents")"
  file -b "$root/usr/bin/$program" | grep -q '^ELF.*pie executable' ||
    fail "usr/bin/$program is not a position-independent program: $(file -b "$root/usr/bin/$program")"
  ! readelf -d "$root/usr/bin/$program" | grep -Eq 'RPATH|RUNPATH' ||
    fail "usr/bin/$program carries a run path: $(readelf -d "$root/usr/bin/$program" | grep -E 'RPATH|RUNPATH')"
done

step "each menu entry starts an installed program and names an icon installed at every size and as SVG"
for entry in "$root"/usr/share/applications/*.desktop; do
  name="$(basename "$entry")"
  [ "$(desktop_key "$entry" Type)" = Application ] || fail "$name is not of type Application"
  [ -n "$(desktop_key "$entry" Name)" ] || fail "$name has no Name"
  exec_line="$(desktop_key "$entry" Exec)"
  [ -x "$root/usr/bin/${exec_line%% *}" ] || fail "$name runs \"$exec_line\", which is not installed in bin/"
  icon="$(desktop_key "$entry" Icon)"
  for size in "${sizes[@]}"; do
    picture="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    measured="$(identify -format '%wx%h' "$picture")" || fail "$name's icon $icon has no readable ${size}x$size picture"
    [ "$measured" = "${size}x$size" ] || fail "the ${size}x$size icon $icon measures $measured"
  done
  svg="$root/usr/share/icons/hicolor/scalable/apps/$icon.svg"
  rsvg-convert -w 256 -h 256 "$svg" -o "$work/scalable.png" 2>"$work/svg.err" ||
    fail "$name's scalable icon $svg cannot be rendered: $(cat "$work/svg.err")"
  [ "$(identify -format '%wx%h' "$work/scalable.png")" = 256x256 ] || fail "$name's scalable icon renders at the wrong size"
done

step "each man page renders without warnings and names its program"
for page in MastlineBeta revlift; do
  text="$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>"$work/man.err")" ||
    fail "man cannot render $page.1"
  [ ! -s "$work/man.err" ] || fail "$page.1 renders with warnings: $(cat "$work/man.err")"
  grep -q "^ *$page - " <<<"$text" || fail "the NAME section of $page.1 does not name $page"
done

step "the control fields name the package, this machine's architecture and each real dependency once"
[ "$(dpkg-deb -f "$deb" Package)" = mastline ] || fail "the package is named \"$(dpkg-deb -f "$deb" Package)\""
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "the package is for \"$(dpkg-deb -f "$deb" Architecture)\""
depends="$(dpkg-deb -f "$deb" Depends)"
[ -n "$depends" ] || fail "the package has no Depends field"
mapfile -t named < <(tr ',|' '\n' <<<"$depends" | sed -E 's/\(.*\)//; s/^ +//; s/ +$//' | grep -v '^$')
repeated="$(printf '%s\n' "${named[@]}" | sort | uniq -d)"
[ -z "$repeated" ] || fail "Depends names $repeated more than once: $depends"
for package in "${required_depends[@]}"; do
  printf '%s\n' "${named[@]}" | grep -qx "$package" || fail "Depends does not name $package: $depends"
done
for package in "${named[@]}"; do
  # The build machine has every runtime package installed, so a name it does not know is misspelt.
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    fail "Depends names \"$package\", which is no installed Debian package"
  [[ "$package" != *-dev ]] || fail "Depends names the development package $package"
done

prefix="$root/usr"
if [ "$(id -u)" = 0 ] && ! dpkg-query -W -f='${Status}' mastline 2>/dev/null | grep -q 'install ok installed'; then
  step "apt installs the package on this machine"
  apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt cannot install $deb"; }
  installed_here=yes
  prefix=/usr
  [ "$(dpkg-query -W -f='${Status}' mastline)" = "install ok installed" ] || fail "dpkg does not list mastline as installed"
else
  step "the package is already installed here or this is no root: the scratch root stands in for the machine"
fi

step "the installed bar starts on a private X server with the installed example settings"
settings="$work/settings"
cp -r "$prefix/share/doc/mastline/examples" "$settings"
# shellcheck disable=SC2016 # the inner shell expands its own arguments
started="$("$top/tests/support/with-xvfb" 1024x768 bash -c '
  cd "$1" || exit 1
  "$2/bin/MastlineBeta" & pid=$!
  for _ in $(seq 1 100); do
    id="$(xdotool search --all --onlyvisible --pid "$pid" --name "^Form1\$" 2>/dev/null | head -n 1)"
    [ -n "$id" ] && { xwininfo -id "$id" | awk "/Width:/ { w = \$2 } /Height:/ { h = \$2 } END { print w \"x\" h }"; kill "$pid"; exit 0; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null; exit 1' _ "$settings" "$prefix")" || fail "the installed MastlineBeta was not mapped within 10 seconds"
# Logo, clock, the example's buttons and the recycler, 64 pixels each; 768 pixels hold them all.
count="$(sed -n '5s/\r$//p' "$settings/mastline.ini")"
[ "$started" = "64x$((64 * (count + 3)))" ] || fail "the installed bar measures $started, not 64x$((64 * (count + 3)))"

if [ -n "$installed_here" ]; then
  step "apt removes the package again"
  apt-get remove --purge -y -qq mastline >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "apt cannot remove mastline"; }
  installed_here=""
  [ ! -e /usr/bin/MastlineBeta ] || fail "/usr/bin/MastlineBeta is still there after the removal"
fi
step "passed"

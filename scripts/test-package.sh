#!/usr/bin/env bash
# Builds the Debian package (scripts/package) and checks it without touching the packages
# installed on this machine: its control data and its files, its dependencies as apt resolves
# them in a simulated install, and the packaged programs started from an unpacked copy under
# Xvfb (zorvik-setup sets up a lesson folder, zorvik shows its lesson window there). Passes
# whether or not a zorvik package is installed, and leaves it as it was. Needs no root (except
# for scripts/bootstrap when packages are missing). Run by `scripts/test --full`.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

fail() {
  echo "test-package: $*" >&2
  exit 1
}

# --- build the package (a test build: warnings are errors)
deb=$root/$(ZORVIK_WERROR=ON bash scripts/package)
[ -f "$deb" ] || fail "scripts/package made no package"
echo "== $(basename "$deb")"

. scripts/xvfb.sh
begin_xvfb_test

# --- control data
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zorvik ] || fail "package name is '$(field Package)'"
version=$(sed -n 's/^project(zorvik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(field Version)" = "$version" ] || fail "version '$(field Version)', the project says '$version'"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ "$(field Section)" = education ] || fail "section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "architecture '$(field Architecture)'"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 "fonts-liberation | fonts-dejavu-core" \
  qt6-translations-l10n; do
  case "$depends" in *"$needed"*) ;; *) fail "Depends lacks '$needed': $depends" ;; esac
done
# Each package is named once ("libqt6gui6 (>= 6.1.2), ..., libqt6gui6 (>= 6.4)" is a fault).
twice=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}' | sort | uniq -d)
[ -z "$twice" ] || fail "Depends names $(echo $twice) more than once: $depends"

# --- files
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/zorvik ./usr/bin/zorvik-setup ./usr/bin/zorvik-lesson ./usr/share/applications/zorvik.desktop \
  ./usr/share/applications/zorvik-setup.desktop ./usr/share/icons/hicolor/scalable/apps/zorvik.svg \
  ./usr/share/zorvik/lessons/kavri4/lesson.json; do
  grep -qx -- "$path" <<<"$files" || fail "the package lacks $path"
done
for size in 16 32 48 64 128 256; do
  path=./usr/share/icons/hicolor/${size}x${size}/apps/zorvik.png
  grep -qx -- "$path" <<<"$files" || fail "the package lacks $path"
done
unexpected=$(grep -v -e '^\./usr/bin/' -e '^\./usr/share/' -e '^\./$' -e '^\./usr/$' <<<"$files" || true)
[ -z "$unexpected" ] || fail "files outside /usr/bin and /usr/share: $unexpected"
desktop=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/zorvik.desktop)
for line in "Type=Application" "Name=Зорвик" "Exec=zorvik --choose-folder" "Icon=zorvik" "Terminal=false"; do
  grep -qx -- "$line" <<<"$desktop" || fail "the desktop entry lacks '$line'"
done
grep -q '^Categories=.*Education;' <<<"$desktop" || fail "the desktop entry is not in Education"
grep -q '^Comment=.' <<<"$desktop" || fail "the desktop entry has no comment"
# The teacher's entry opens the setup window and asks for the lesson folder.
setup_desktop=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/zorvik-setup.desktop)
for line in "Type=Application" "Name=Зорвик — настройка на урока" \
  "Exec=zorvik-setup --window --choose-folder" "Icon=zorvik" "Terminal=false"; do
  grep -qx -- "$line" <<<"$setup_desktop" || fail "the setup desktop entry lacks '$line'"
done
grep -q '^Categories=.*Education;' <<<"$setup_desktop" || fail "the setup entry is not in Education"

# --- the packaged programs, unpacked into a folder of their own
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
for entry in zorvik.desktop zorvik-setup.desktop; do
  desktop-file-validate "$unpacked/usr/share/applications/$entry" ||
    fail "the desktop entry $entry is not valid"
done
for program in zorvik zorvik-setup; do
  # A search path left in a program would point into the build folder of the packager.
  if readelf -d "$unpacked/usr/bin/$program" | grep -qE 'RPATH|RUNPATH'; then
    fail "$program carries a library search path: $(readelf -d "$unpacked/usr/bin/$program" | grep -E 'RPATH|RUNPATH')"
  fi
done

# --- dependencies: apt resolves an install of the package without doing it. The simulation
# reads a copy of dpkg's status without any zorvik in it, so it sees this machine as one where
# zorvik was never installed, whichever is the case; apt keeps its cache in memory only.
awk 'BEGIN { RS = ""; ORS = "\n\n" } $0 !~ /^Package: zorvik\n/' /var/lib/dpkg/status \
  >"$work/status"
cp "$deb" "$work/"
if ! (cd "$work" && apt-get install -s -o Dir::State::status="$work/status" \
  -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= "./$(basename "$deb")" >"$work/apt.log" 2>&1); then
  cat "$work/apt.log" >&2
  fail "apt cannot install the package's dependencies"
fi
grep -q '^Inst zorvik ' "$work/apt.log" || {
  cat "$work/apt.log" >&2
  fail "the simulated install does not install zorvik"
}
removed=$(grep '^Remv ' "$work/apt.log" || true)
[ -z "$removed" ] || fail "installing the package would remove: $removed"
echo "== a simulated install adds zorvik and $(grep -c '^Inst ' "$work/apt.log" | awk '{print $1 - 1}') other packages here"

# A lesson folder as a teacher sets it up: the configuration with every feature on.
mkdir "$work/lesson"
(cd "$work/lesson" && env -u LD_LIBRARY_PATH "$unpacked/usr/bin/zorvik-setup" --switches 1,3-26)
[ "$(stat -c %s "$work/lesson/KAVRI4.ZFG")" -eq 600 ] || fail "zorvik-setup wrote no KAVRI4.ZFG"

start_xvfb "$work" 1280x1024x24

(cd "$work/lesson" && exec env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=xcb "$unpacked/usr/bin/zorvik") \
  >"$work/zorvik.log" 2>&1 &
app_pid=$!
title="Зорвик - урочно съдържание. Разклонени алгоритми"
found=""
for _ in $(seq 300); do
  if xwininfo -root -tree 2>/dev/null | grep -qF "$title"; then
    found=1
    break
  fi
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$found" ]; then
  xwininfo -root -tree 2>&1 | head -40 >&2 || true
  cat "$work/zorvik.log" >&2
  fail "the packaged zorvik showed no lesson window titled '$title'"
fi
echo "== the packaged zorvik shows: $(xwininfo -root -tree | grep -oF "$title" | head -n1)"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

echo "test-package: 1 passed, 0 failed"

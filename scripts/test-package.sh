#!/usr/bin/env bash
# Builds the Debian package with cpack, checks its control data and its files, installs it with
# apt-get as a teacher would, starts the installed zorvik under Xvfb in a lesson folder set up by
# the installed zorvik-setup, waits for the lesson window, and removes the package again.
# Needs root or sudo (CI runs as root). Run by `scripts/test --full`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap
root=$PWD
build=$root/build-package

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

fail() {
  echo "test-package: $*" >&2
  exit 1
}

if dpkg-query -W -f='${Status}' zorvik 2>/dev/null | grep -q "install ok installed"; then
  fail "a zorvik package is installed already; this test installs and removes its own"
fi

# --- build the package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVIK_TESTS=OFF >/dev/null
cmake --build "$build" --target zorvik zorvik-setup
rm -f "$build"/zorvik_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/zorvik_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single zorvik_*.deb"
deb=${debs[0]}
echo "== $(basename "$deb")"

# --- control data
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zorvik ] || fail "package name is '$(field Package)'"
version=$(sed -n 's/^project(zorvik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(field Version)" = "$version" ] || fail "version '$(field Version)', the project says '$version'"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ "$(field Section)" = education ] || fail "section is '$(field Section)'"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 "fonts-liberation | fonts-dejavu-core" \
  qt6-translations-l10n; do
  case "$depends" in *"$needed"*) ;; *) fail "Depends lacks '$needed': $depends" ;; esac
done

# --- files
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/zorvik ./usr/bin/zorvik-setup ./usr/share/applications/zorvik.desktop \
  ./usr/share/applications/zorvik-setup.desktop ./usr/share/icons/hicolor/scalable/apps/zorvik.svg; do
  grep -qx -- "$path" <<<"$files" || fail "the package lacks $path"
done
for size in 16 32 48 64 128 256; do
  path=./usr/share/icons/hicolor/${size}x${size}/apps/zorvik.png
  grep -qx -- "$path" <<<"$files" || fail "the package lacks $path"
done
unexpected=$(grep -v -e '^\./usr/bin/' -e '^\./usr/share/' -e '^\./$' -e '^\./usr/$' <<<"$files" || true)
[ -z "$unexpected" ] || fail "files outside /usr/bin and /usr/share: $unexpected"
desktop=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/zorvik.desktop)
for line in "Type=Application" "Name=Зорвик" "Exec=zorvik" "Icon=zorvik" "Terminal=false"; do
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

# --- install, start, remove
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
installed=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ -n "$installed" ]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq zorvik >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

cp "$deb" "$work/"
(cd "$work" && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "./$(basename "$deb")" >/dev/null)
installed=1
[ -x /usr/bin/zorvik ] && [ -x /usr/bin/zorvik-setup ] || fail "the installed programs are missing"

# A lesson folder as a teacher sets it up: the configuration with every feature on.
mkdir "$work/lesson"
(cd "$work/lesson" && /usr/bin/zorvik-setup --switches 1,3-26)
[ "$(stat -c %s "$work/lesson/KAVRI4.ZFG")" -eq 600 ] || fail "zorvik-setup wrote no KAVRI4.ZFG"

. scripts/xvfb.sh
start_xvfb "$work" 1280x1024x24

(cd "$work/lesson" && exec env QT_QPA_PLATFORM=xcb /usr/bin/zorvik) >"$work/zorvik.log" 2>&1 &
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
  fail "the installed zorvik showed no lesson window titled '$title'"
fi
echo "== the installed zorvik shows: $(xwininfo -root -tree | grep -oF "$title" | head -n1)"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq zorvik >/dev/null
installed=""
[ ! -e /usr/bin/zorvik ] && [ ! -e /usr/share/applications/zorvik.desktop ] ||
  fail "removing the package left its files"
echo "test-package: 1 passed, 0 failed"

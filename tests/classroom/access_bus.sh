#!/usr/bin/env bash
# Runs the screen-reader cases that listen to announcements on a real accessibility bus: a
# private session bus (which starts the accessibility bus on demand) and the X server, so that
# Qt's bridge is active as it is under a screen reader.
#   access_bus.sh TEST_BINARY CASE...
# Exit 77 (skip) only when Xvfb, dbus-run-session or the accessibility bus launcher is missing.
set -euo pipefail

binary=$1
shift
here=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then kill -TERM "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../../scripts/xvfb.sh
source "$here/scripts/xvfb.sh"
start_xvfb "$work" 1280x1024x24

export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Inside the private session: the accessibility bus first, then the cases; the bus goes with
# the session.
inside='
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$0/bus.log" 2>&1 &
  launcher=$!
  status=0
  env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ZORVIK_ACCESS_BUS=1 "$@" || status=$?
  kill -TERM "$launcher" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
  exit "$status"'
dbus-run-session -- bash -c "$inside" "$work" "$binary" "$@"

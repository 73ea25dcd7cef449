#!/usr/bin/env bash
# The teacher's configuration file found whatever the letter case of its name: the real
# program under its own Xvfb in a folder holding the file as "kavri4.zfg" shows no message 1
# and opens the lesson window with the file's version (1.5) in its caption. As a check that
# the test sees message 1 at all, a folder holding only "kavri4.zfg.bak" shows it.
#   config_case_xvfb.sh ZORVIK_BINARY ZORVIK_SETUP_BINARY
# Exit 77 (skip) only when Xvfb is missing.
set -euo pipefail

zorvik=$1
setup=$2
lesson_caption='Зорвик - урочно съдържание.'
message_title='Електронен урок'

fail() {
  echo "FAIL: $*"
  [ -f "$work/app.log" ] && cat "$work/app.log"
  xwininfo -root -tree 2>/dev/null | grep '"' || true
  exit 1
}

source "$(dirname "$0")/../../scripts/xvfb.sh"
require_tools xdotool
[ -x "$zorvik" ] || { echo "FAIL: no program at $zorvik"; exit 1; }
[ -x "$setup" ] || { echo "FAIL: no setup tool at $setup"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() { end_processes "$app_pid"; }
trap cleanup EXIT

start_xvfb "$work" 1280x1024x24
echo "Xvfb on $DISPLAY"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

"$setup" --switches 1,3-26 --version 150 -o "$work/KAVRI4.ZFG" >/dev/null

# Starts the program in folder $1; leaves its pid in app_pid.
start() {
  (cd "$1" && exec env QT_QPA_PLATFORM=xcb "$zorvik") >"$work/app.log" 2>&1 &
  app_pid=$!
}
stop() {
  kill -TERM "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
window_titled() {
  kill -0 "$app_pid" 2>/dev/null || return 1
  xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1
}
caption=""
lesson_caption_read() {
  window_titled "$lesson_caption" || return 1
  caption=$(xdotool getwindowname "$(xdotool search --onlyvisible --name "^$lesson_caption" | head -n1)")
}

mkdir "$work/lower" "$work/other"
cp "$work/KAVRI4.ZFG" "$work/lower/kavri4.zfg"
cp "$work/KAVRI4.ZFG" "$work/other/kavri4.zfg.bak"

# The file under another letter case: no message, the lesson window with version 1.5.
start "$work/lower"
wait_for 30 lesson_caption_read || fail "no lesson window with kavri4.zfg"
if window_titled "$message_title"; then fail "a message was shown with kavri4.zfg"; fi
case "$caption" in
  *"Версия  1.5 от "*) echo "kavri4.zfg: lesson window \"$caption\", no message" ;;
  *) fail "the caption \"$caption\" does not carry the file's version 1.5" ;;
esac
stop

# Another name: message 1 comes, and the lesson window waits behind it.
start "$work/other"
wait_for 30 window_titled "$message_title" || fail "no message 1 for a folder without the file"
if window_titled "$lesson_caption"; then fail "the lesson window showed before message 1 was answered"; fi
echo "kavri4.zfg.bak only: message 1 shown"
stop

echo "PASS: the configuration file is found whatever the letter case of its name"

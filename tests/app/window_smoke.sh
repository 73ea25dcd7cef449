#!/usr/bin/env bash
# Starts the built program under its own Xvfb in a temporary copy of the demo folder, waits
# (bounded, polling) for the lesson window by its caption, checks that the title the desktop
# shows is the caption byte for byte and that the window is drawn, then ends it with SIGTERM
# and checks that it is gone within a bound. A second start in a folder without a
# configuration file checks the title of the missing-file message the same way.
#   window_smoke.sh ZORVIK_BINARY DEMO_FOLDER
# Exit 77 (skip) only when Xvfb is missing.
set -euo pipefail

zorvik=$1
demo=$2
caption_start='Зорвик - урочно съдържание.'
# The caption with the demo configuration's version (96) and date (2026/12/13, read as the
# number 20261213 and written with a leading blank), as tools/zorvik-setup/demo writes them.
caption_demo='Зорвик - урочно съдържание. Разклонени алгоритми  Версия  .96 от  20261213'
message_title='Електронен урок'

source "$(dirname "$0")/../../scripts/xvfb.sh"
require_tools xwininfo xprop import identify od
[ -x "$zorvik" ] || { echo "FAIL: no program at $zorvik"; exit 1; }
[ -f "$demo/KAVRI4.ZFG" ] || { echo "FAIL: no demo configuration in $demo"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() { end_processes "$app_pid"; }
trap cleanup EXIT

# The bytes of a window's _NET_WM_NAME (the title a window manager shows), as hex pairs.
title_bytes() {
  xprop -id "$1" -notype -f _NET_WM_NAME 8x _NET_WM_NAME 2>/dev/null |
    sed -n 's/^_NET_WM_NAME = //p' | tr -d ' ' | tr ',' '\n' | sed 's/^0x//'
}
text_bytes() { printf '%s' "$1" | od -An -v -tx1 | tr -s ' ' '\n' | sed '/^$/d'; }
# The desktop's title of window $1 must be exactly the text $2.
check_title() {
  local shown
  shown=$(title_bytes "$1")
  if [ "$shown" != "$(text_bytes "$2")" ]; then
    echo "FAIL: the desktop shows the title $(xprop -id "$1" -notype _NET_WM_NAME | sed "s/^_NET_WM_NAME = //"), not \"$2\""
    exit 1
  fi
  echo "title of $1 is exactly \"$2\""
}

# Xvfb picks a free display itself and writes its number to the given descriptor. A black
# root window, so that an undrawn screen has one colour. No reset when the last client goes:
# the second start follows the first one's end at once.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -br -nolisten tcp -noreset 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display_known() { [ -s "$work/display" ]; }
wait_for 20 display_known || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
echo "Xvfb on $DISPLAY"

mkdir "$work/lesson"
cp "$demo/KAVRI4.ZFG" "$work/lesson/"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
(cd "$work/lesson" && exec env QT_QPA_PLATFORM=xcb "$zorvik") >"$work/app.log" 2>&1 &
app_pid=$!

window_id=""
find_window() {
  kill -0 "$app_pid" 2>/dev/null || return 1
  window_id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$caption_start" | head -n1 | awk '{print $1}')
  [ -n "$window_id" ]
}
if ! wait_for 30 find_window; then
  echo "FAIL: no window whose caption starts \"$caption_start\""
  xwininfo -root -tree || true
  cat "$work/app.log"
  exit 1
fi
echo "lesson window $window_id: $(xwininfo -root -tree | grep -F "$window_id" | head -n1)"
check_title "$window_id" "$caption_demo"

# Drawn: the screen holds the window's many colours (text, tapes, picture), not one.
colours=0
drawn() {
  import -display "$DISPLAY" -window root "$work/shot.png" 2>/dev/null || return 1
  colours=$(identify -format '%k' "$work/shot.png" 2>/dev/null || echo 0)
  [ "$colours" -gt 10 ]
}
if ! wait_for 30 drawn; then
  echo "FAIL: the screen is blank ($colours colours)"
  cat "$work/app.log"
  exit 1
fi
echo "screenshot: $colours colours"

# Ended cleanly: SIGTERM, gone within 10 s, no crash report.
kill -TERM "$app_pid"
gone() { ! kill -0 "$app_pid" 2>/dev/null; }
if ! wait_for 10 gone; then
  echo "FAIL: the program did not end within 10 s of SIGTERM"
  exit 1
fi
status=0
wait "$app_pid" || status=$?
app_pid=""
if [ "$status" -ne 0 ] && [ "$status" -ne 143 ]; then
  echo "FAIL: the program ended with status $status"
  cat "$work/app.log"
  exit 1
fi
if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/app.log"; then
  echo "FAIL: sanitizer report"
  exit 1
fi

# Without a configuration file the start-up first says so in message 1, whose title the
# desktop shows exactly as well.
mkdir "$work/empty"
(cd "$work/empty" && exec env QT_QPA_PLATFORM=xcb "$zorvik") >"$work/app2.log" 2>&1 &
app_pid=$!
message_id=""
find_message() {
  kill -0 "$app_pid" 2>/dev/null || return 1
  message_id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$message_title" | head -n1 | awk '{print $1}')
  [ -n "$message_id" ]
}
if ! wait_for 30 find_message; then
  echo "FAIL: no message whose title starts \"$message_title\""
  xwininfo -root -tree || true
  cat "$work/app2.log"
  exit 1
fi
check_title "$message_id" "$message_title"
kill -TERM "$app_pid"
wait_for 10 gone || { echo "FAIL: the program did not end within 10 s of SIGTERM"; exit 1; }
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "PASS: lesson window shown with its exact title, drawn and ended (status $status); message 1 titled exactly"

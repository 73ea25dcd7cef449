#!/usr/bin/env bash
# Starts "zorvik-setup --window FOLDER" under its own Xvfb on a copy of the demo folder, finds
# the window by its title as the X server holds it (_NET_WM_NAME: the file it edits, nothing
# appended), checks that it is drawn, presses Esc ("Отказ") and checks that the tool ended at
# once without touching the file. Then the same with a damaged file: the message is shown and
# the file stays as it was.
#   setup_window.sh ZORVIK_SETUP_BINARY DEMO_FOLDER
# Exit 77 (skip) only when Xvfb is missing.
set -euo pipefail

setup=$(realpath "$1")
demo=$(realpath "$2")
title_start='Зорвик — настройка на урока'

source "$(dirname "$0")/../../scripts/xvfb.sh"
require_tools xwininfo xprop xdotool import identify
[ -x "$setup" ] || { echo "FAIL: no program at $setup"; exit 1; }
[ -f "$demo/KAVRI4.ZFG" ] || { echo "FAIL: no demo configuration in $demo"; exit 1; }

begin_xvfb_test

start_xvfb "$work" 1280x1024x24
echo "Xvfb on $DISPLAY"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# No session bus: without one, D-Bus would start its own through the X display, and that
# library's reader thread keeps a buffer it never frees, which the sanitizer build reports when
# the tool ends normally (Esc). The window needs no bus.
export DBUS_SESSION_BUS_ADDRESS=disabled:

# Starts the window on a folder from another current folder.
start_window() {
  (cd "$work" && exec env QT_QPA_PLATFORM=xcb "$setup" --window "$1") >"$work/app.log" 2>&1 &
  app_pid=$!
}



# --- a sound lesson folder ---
mkdir "$work/lesson"
cp "$demo/KAVRI4.ZFG" "$work/lesson/"
before=$(md5sum <"$work/lesson/KAVRI4.ZFG")
start_window "$work/lesson"
wait_for 30 find_titled "$title_start" || fail "no window whose title starts \"$title_start\""

expected="_NET_WM_NAME(UTF8_STRING) = \"$title_start: $work/lesson/KAVRI4.ZFG\""
shown=$(xprop -id "$window_id" _NET_WM_NAME)
[ "$shown" = "$expected" ] || fail "title is $shown, expected $expected"
echo "title: $shown"

colours=0
drawn() {
  import -window "$window_id" "$work/shot.png" 2>/dev/null || return 1
  colours=$(identify -format '%k' "$work/shot.png" 2>/dev/null || echo 0)
  [ "$colours" -gt 10 ]
}
wait_for 30 drawn || fail "the window is not drawn ($colours colours)"
echo "drawn: $colours colours"

# Esc is "Отказ": the tool ends at once, with status 0, and writes nothing.
xdotool windowfocus --sync "$window_id" key Escape
wait_for 10 gone || fail "Esc did not close the window"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the tool ended with status $status"
[ "$(md5sum <"$work/lesson/KAVRI4.ZFG")" = "$before" ] || fail "the file changed"
[ "$(ls "$work/lesson")" = "KAVRI4.ZFG" ] || fail "files left behind: $(ls "$work/lesson")"

# --- a damaged file: told in a message over the window, the file untouched ---
mkdir "$work/damaged"
head -c 599 "$demo/KAVRI4.ZFG" >"$work/damaged/KAVRI4.ZFG"
before=$(md5sum <"$work/damaged/KAVRI4.ZFG")
start_window "$work/damaged"
wait_for 30 find_titled "$title_start: $work/damaged/KAVRI4.ZFG" || fail "no window on the damaged folder"
message_id=""
find_message() {
  message_id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title_start\"" | head -n1 | awk '{print $1}')
  [ -n "$message_id" ]
}
wait_for 30 find_message || fail "no message about the damaged file"
echo "message shown: $message_id"
kill -TERM "$app_pid"
wait_for 10 gone || fail "the tool did not end within 10 s of SIGTERM"
wait "$app_pid" 2>/dev/null || true
app_pid=""
[ "$(md5sum <"$work/damaged/KAVRI4.ZFG")" = "$before" ] || fail "the damaged file changed"

# --- from the menu: the folder is asked for first, then the window opens on it ---
(cd "$work" && exec env QT_QPA_PLATFORM=xcb "$setup" --window --choose-folder) >"$work/app.log" 2>&1 &
app_pid=$!
chooser_title='Изберете папката на урока'
wait_for 30 find_titled "$chooser_title" || fail "no folder chooser \"$chooser_title\""
echo "folder chooser: $window_id"
xdotool windowfocus --sync "$window_id"
xdotool key ctrl+a type --delay 20 "$work/lesson"
xdotool key Return
wait_for 30 find_titled "$title_start: $work/lesson/KAVRI4.ZFG" ||
  fail "the chosen folder did not open in the window"
echo "window on the chosen folder: $window_id"
kill -TERM "$app_pid"
wait_for 10 gone || fail "the tool did not end within 10 s of SIGTERM"
wait "$app_pid" 2>/dev/null || true
app_pid=""

echo "PASS: setup window shown with its file in the title, drawn, closed by Esc; damaged file told and left alone; the menu's folder question opens the chosen folder"

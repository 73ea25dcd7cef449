#!/usr/bin/env bash
# The real programs on a small screen under Xvfb (1024×768):
#  - "zorvik-setup --window" at QT_SCALE_FACTOR 2 opens no larger than the screen, whole on it;
#  - the wheel over the „Задачи“ page scrolls it and changes no task's value ("Запис" then
#    writes the file's bytes unchanged);
#  - both zorvik-setup and zorvik load Qt's Bulgarian translation (qtbase_bg.qm is mapped into
#    the running process).
#   setup_screen_xvfb.sh ZORVIK_SETUP ZORVIK DEMO_FOLDER
# Exit 77 (skip) only when Xvfb is missing.
set -euo pipefail

setup=$(realpath "$1")
zorvik=$(realpath "$2")
demo=$(realpath "$3")
title_start='Зорвик — настройка на урока'

source "$(dirname "$0")/../../scripts/xvfb.sh"
require_tools xwininfo xdotool

begin_xvfb_test

start_xvfb "$work" 1024x768x24
echo "Xvfb on $DISPLAY"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 DBUS_SESSION_BUS_ADDRESS=disabled:
mkdir "$work/lesson"
cp "$demo/KAVRI4.ZFG" "$work/lesson/"
before=$(md5sum <"$work/lesson/KAVRI4.ZFG")

translation_mapped() { grep -q '/qtbase_bg\.qm$' "/proc/$app_pid/maps"; }
stop_app() {
  kill -TERM "$app_pid" 2>/dev/null || true
  wait_for 10 gone || fail "the program did not end within 10 s of SIGTERM"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# --- the setup window at scale 2 ---
(cd "$work" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$setup" --window "$work/lesson") \
  >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 30 find_titled "$title_start" || fail "no window whose title starts \"$title_start\""
sleep_until_mapped() { xwininfo -id "$window_id" | grep -q 'Map State: IsViewable'; }
wait_for 10 sleep_until_mapped || fail "the window is not shown"
geometry=$(xwininfo -id "$window_id")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
w=$(sed -n 's/.*Width: *//p' <<<"$geometry")
h=$(sed -n 's/.*Height: *//p' <<<"$geometry")
echo "setup window at scale 2: ${w}x${h}+${x}+${y} on 1024x768"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] ||
  fail "the window ${w}x${h}+${x}+${y} does not fit the 1024x768 screen"
wait_for 10 translation_mapped || fail "zorvik-setup did not load qtbase_bg.qm"
echo "zorvik-setup loaded Qt's Bulgarian translation"

# The „Задачи“ page (Ctrl+Tab from the tab bar), the wheel rolled down and up across the page
# over the columns of fields, then "Запис" (Ctrl+S) and the confirmation (Enter).
xdotool windowfocus --sync "$window_id"
xdotool key ctrl+Tab
for fraction in 20 30 40 50 60 70; do
  xdotool mousemove --window "$window_id" $((w * fraction / 100)) $((h / 2))
  xdotool click --repeat 6 --delay 30 5
  xdotool click --repeat 3 --delay 30 4
done
xdotool key ctrl+s
message_id=""
find_message() {
  message_id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title_start\"" | head -n1 | awk '{print $1}')
  [ -n "$message_id" ]
}
wait_for 30 find_message || fail "no confirmation after „Запис“"
xdotool windowfocus --sync "$message_id" key Return
wait_for 10 gone || fail "the window did not close after the confirmation"
wait "$app_pid" 2>/dev/null || true
app_pid=""
[ "$(md5sum <"$work/lesson/KAVRI4.ZFG")" = "$before" ] ||
  fail "the wheel changed the settings: the saved file differs"
echo "the wheel over the page changed nothing; the saved file is byte for byte the same"

# --- the lesson program ---
(cd "$work/lesson" && exec env QT_QPA_PLATFORM=xcb "$zorvik") >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 30 find_titled 'Зорвик - урочно съдържание.' || fail "no lesson window"
wait_for 10 translation_mapped || fail "zorvik did not load qtbase_bg.qm"
echo "zorvik loaded Qt's Bulgarian translation"
stop_app

echo "PASS: setup window fits 1024x768 at scale 2; the wheel changes nothing it passes over; both programs load Qt's Bulgarian texts"

#!/usr/bin/env bash
# A paste into the answer field with an empty clipboard, as a pupil meets it right after a
# login: no program owns CLIPBOARD or PRIMARY. The real program under its own Xvfb opens the
# tasks window (Alt, arrows, Enter on "Задачи/Речник"), the answer field gets a click and
# "abc"; then Ctrl+V, Shift+Insert and a middle click each leave the program running and the
# answer as it was, which "Запис само решение" shows in KAVRI4_01.TXT. Then a real paste
# from an owned clipboard still inserts its text, and a paste of one paragraph of two million
# characters keeps what fits in a paragraph (10,000 characters).
#   paste_xvfb.sh ZORVIK_BINARY ZORVIK_SETUP_BINARY
# Exit 77 (skip) only when Xvfb is missing.
set -euo pipefail

zorvik=$1
setup=$2

source "$(dirname "$0")/../../scripts/xvfb.sh"
require_tools xdotool xclip
[ -x "$zorvik" ] || { echo "FAIL: no program at $zorvik"; exit 1; }
[ -x "$setup" ] || { echo "FAIL: no setup tool at $setup"; exit 1; }

begin_xvfb_test

start_xvfb "$work" 1280x1024x24
echo "Xvfb on $DISPLAY"

# Everything on, and ten minutes for task 1, so that its answer field stays open.
mkdir "$work/lesson"
"$setup" --switches 1,3-26 --limits 600 -o "$work/lesson/KAVRI4.ZFG" >/dev/null
export LANG=C.UTF-8 LC_ALL=C.UTF-8
(cd "$work/lesson" && exec env QT_QPA_PLATFORM=xcb "$zorvik") >"$work/app.log" 2>&1 &
app_pid=$!

wait_for 30 find_window 'Зорвик - урочно съдържание' || fail "no lesson window"
lesson=$window
xdotool windowfocus --sync "$lesson"

# "Задачи/Речник" is the fourth command of the lesson window's menu bar.
xdotool key alt
xdotool key Right Right Right Return
wait_for 20 find_window 'Велдар - задачи \+ речник' || fail "the tasks window did not open"
tasks=$window
xdotool windowfocus --sync "$tasks"
wait_for 10 xdotool search --onlyvisible --name '^Велдар' >/dev/null || fail "the tasks window is not shown"

# The answer field Text_Un(0): twips 480..11530 x 6150..7650 of the 11880 x 8190 inner area.
eval "$(xdotool getwindowgeometry --shell "$tasks")"
field_x=$((X + WIDTH / 2))
field_y=$((Y + HEIGHT - (HEIGHT * 1040 / 8190)))
xdotool mousemove "$field_x" "$field_y" click 1
xdotool type --delay 20 abc

# "Запис" is the fifth entry of the tasks window's menu bar; its second entry saves the answer
# alone.
save_answer() {
  xdotool key alt
  xdotool key Right Right Right Right Return Down Return
}
saved=""
saved_is() {
  app_alive || return 1
  saved=$(cat "$work/lesson/KAVRI4_01.TXT" 2>/dev/null || true)
  [ "$saved" = "$1" ]
}

# Nobody owns the clipboard or the selection.
if xclip -o -selection clipboard >/dev/null 2>&1 || xclip -o -selection primary >/dev/null 2>&1; then
  fail "a clipboard owner exists before the test"
fi

xdotool key ctrl+v
xdotool key shift+Insert
xdotool click 2
save_answer
wait_for 20 saved_is abc || { require_alive "pastes of an empty clipboard"; fail "answer saved as \"$saved\", expected \"abc\""; }
require_alive "pastes of an empty clipboard"
echo "empty clipboard: Ctrl+V, Shift+Insert, middle click: still running, answer \"$saved\""

# A real paste: xclip owns the clipboard with "xyz".
printf 'xyz' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
clip_pid=$!
owned() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = xyz ]; }
wait_for 10 owned || fail "xclip did not take the clipboard"
xdotool windowfocus --sync "$tasks"
xdotool key ctrl+v
save_answer
wait_for 20 saved_is abcxyz || { require_alive "a real paste"; fail "answer saved as \"$saved\", expected \"abcxyz\""; }
echo "owned clipboard: Ctrl+V inserted, answer \"$saved\""

# A paragraph of two million characters: the field keeps what fits in one paragraph (10,000
# characters with "abcxyz" before them), says so, and the program goes on.
kill "$clip_pid" 2>/dev/null || true
wait "$clip_pid" 2>/dev/null || true
head -c 2000000 /dev/zero | tr '\0' q >"$work/paragraph.txt"
xclip -quiet -selection clipboard -i "$work/paragraph.txt" >/dev/null 2>&1 &
clip_pid=$!
big_owned() { [ "$(xclip -o -selection clipboard 2>/dev/null | wc -c)" = 2000000 ]; }
wait_for 10 big_owned || fail "xclip did not take the clipboard"
xdotool windowfocus --sync "$tasks"
xdotool key ctrl+v
save_answer
kept="abcxyz$(head -c 9994 /dev/zero | tr '\0' q)"
wait_for 30 saved_is "$kept" || { require_alive "a paste of two million characters"; fail "answer saved with ${#saved} characters, expected the first 10000"; }
echo "a paragraph of two million characters: the first 10000 kept, still running"

kill -TERM "$app_pid"
wait_for 10 gone || fail "the program did not end within 10 s of SIGTERM"
app_pid=""
if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/app.log"; then
  fail "sanitizer report"
fi
echo "PASS: pastes of an empty clipboard are ignored, a real paste inserts, a paragraph keeps what fits"

#!/usr/bin/env bash
# A lesson of one's own, played by the real program under Xvfb. zorvik-lesson exports the
# built-in lesson; the copy gets another name and topic, a new text of plan point 1, another
# picture for it and a sixteenth task; zorvik-lesson check passes it; zorvik-setup writes its
# configuration under its own name. "zorvik FOLDER", started from another folder, shows the
# lesson window with the configured caption (no message 1), task 16 is chosen, answered and
# saved, and "Изход" writes the report: every file lands in the lesson's folder under its name.
#   lesson_folder_xvfb.sh ZORVIK ZORVIK_SETUP ZORVIK_LESSON
# Exit 77 (skip) only when Xvfb is missing.
set -euo pipefail

zorvik=$1
setup=$2
lesson_tool=$3

source "$(dirname "$0")/../../scripts/xvfb.sh"
require_tools xdotool perl
for program in "$zorvik" "$setup" "$lesson_tool"; do
  [ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }
done

begin_xvfb_test
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# --- the lesson folder
lesson="$work/moyat urok"
"$lesson_tool" export "$lesson" >/dev/null || fail "export did not write the lesson"
"$lesson_tool" check "$lesson" >/dev/null || fail "the exported lesson does not pass the check"

python3 - "$lesson" <<'PY' || fail "lesson.json is not as exported"
import json, shutil, sys
folder = sys.argv[1]
path = folder + "/lesson.json"
lesson = json.load(open(path, encoding="utf-8"))
lesson["name"] = "MOYUROK"
lesson["topic"] = "Моят урок"
lesson["offeredTasks"] = 16
task = lesson["tasks"][15]
task.update({"guidance": "Сравнете с нула.", "statement": "texts/task-16-statement.txt",
             "solution": "texts/task-16-solution.txt"})
open(folder + "/texts/task-16-statement.txt", "w", encoding="utf-8").write(
    "Задача 16. Кога числото x е положително?\n")
open(folder + "/texts/task-16-solution.txt", "w", encoding="utf-8").write("Когато x > 0.\n")
# Plan point 1 shows another picture (that of point 2's, described anew).
shutil.copyfile(folder + "/pictures/picture-01.gif", folder + "/pictures/picture-13.gif")
for picture in lesson["pictures"]:
    if picture["number"] == 13:
        picture["description"] = "Светофар."
json.dump(lesson, open(path, "w", encoding="utf-8"), ensure_ascii=False, indent=2)
PY
printf '1. Определение\nНов текст на първата точка.\n' >"$lesson/texts/point-01.txt"
"$lesson_tool" check "$lesson" || fail "the changed lesson does not pass the check"

"$setup" --name MOYUROK --switches 1,3-16,19-26 --keep 16 --offer 16 --limits 600 \
  --version 96 --date 2026/12/13 -o "$lesson/MOYUROK.ZFG" >/dev/null 2>&1 ||
  fail "zorvik-setup did not write MOYUROK.ZFG"

# --- the program, started from another folder
start_xvfb "$work" 1280x1024x24
echo "Xvfb on $DISPLAY"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec env QT_QPA_PLATFORM=xcb "$zorvik" "$lesson") >"$work/app.log" 2>&1 &
app_pid=$!

caption='Зорвик - урочно съдържание. Моят урок  Версия  .96 от  20261213'
wait_for 30 find_window 'Зорвик - урочно' || fail "no lesson window"
lesson_window=$window
shown=$(xdotool getwindowname "$lesson_window")
[ "$shown" = "$caption" ] || fail "the lesson window shows \"$shown\", not \"$caption\""
echo "lesson window: \"$shown\""

# "Задачи/Речник" (the fourth entry of the menu bar).
xdotool windowfocus --sync "$lesson_window"
xdotool key alt
xdotool key Right Right Right Return
wait_for 20 find_window 'Велдар - задачи \+ речник' || fail "the tasks window did not open"
tasks=$window
xdotool windowfocus --sync "$tasks"

# A Yes to the question on screen: the focus starts on No, Yes is the button before it.
answer_yes() {
  local question=""
  find_question() {
    question=$(xdotool search --onlyvisible --name '^Електронен урок' 2>/dev/null | head -n1)
    [ -n "$question" ]
  }
  wait_for 10 find_question || fail "no question after $1"
  xdotool windowfocus --sync "$question"
  xdotool key shift+Tab space
}

# The last task of the list (task 16): F4 goes to the statement, Shift+Tab to the task list
# before it, End to its last row.
xdotool key F4 shift+Tab End
answer_yes "choosing task 16"

# The answer, saved alone ("Запис" > "Запис само решение").
xdotool windowfocus --sync "$tasks"
xdotool key F2
xdotool type --delay 20 'x is positive when x > 0'
xdotool key alt
xdotool key Right Right Right Right Return Down Return
saved() { [ "$(cat "$lesson/MOYUROK_16.TXT" 2>/dev/null)" = 'x is positive when x > 0' ]; }
wait_for 20 saved || fail "no MOYUROK_16.TXT with the answer in the lesson folder ($(ls "$lesson"))"
echo "task 16 saved as MOYUROK_16.TXT"

# Back to the lesson ("Връщане към урока", the first entry), then "Изход" (its first entry).
xdotool key alt
xdotool key Return
wait_for 20 find_window 'Зорвик - урочно' || fail "the lesson window did not come back"
xdotool windowfocus --sync "$window"
xdotool key alt
xdotool key Return
answer_yes "Изход"
wait_for 20 gone || fail "the program did not end after Изход"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -q 'x is positive when x > 0' "$lesson/OTCHET.TXT" 2>/dev/null ||
  fail "no report with the answer in the lesson folder"
[ -z "$(ls "$work/elsewhere")" ] || fail "files written outside the lesson folder: $(ls "$work/elsewhere")"
if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/app.log"; then
  fail "sanitizer report"
fi
echo "PASS: the lesson of its own played from its folder; MOYUROK.ZFG read, MOYUROK_16.TXT and OTCHET.TXT written there"

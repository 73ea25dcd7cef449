#!/usr/bin/env bash
# A blind pupil goes through the whole lesson with the Orca screen reader and the keyboard
# alone, in the real program on a private desk (desk.sh), and what Orca says is checked step by
# step: the start (the keyboard in the plan), the first Down (point 1 by its name), Enter (its
# text, from its heading), a teacher's text from the menu bar (read from its heading), a task
# (its time), a save (the file named), the return to the lesson (the plan), the return to the
# task already started (the task and the time left, first), and leaving with the report (its
# file named before the program ends).
#   whole_lesson.sh ZORVIK ZORVIK_SETUP
# Exit 77 (skip) only when Orca or another tool of the desk is not installed.
set -uo pipefail

zorvik=$1
setup=$2
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "FAIL: $*"
  exit 1
}
# shellcheck source=desk.sh
source "$here/desk.sh"
begin_orca_test

# Every feature on, the report included (switch 12); point 1 (some 1,400 characters, factor 2)
# is read in about 30 seconds, which opens the tasks, and the first task is long, so that no
# countdown speaks between the steps.
mkdir "$work/lesson"
(cd "$work/lesson" && "$setup" --switches 1,3-26 --keep 15 --offer 15 \
  --levels 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1 \
  --limits 600,30,120,150,180,24,90,150,180,30,30,150,120,120,24 \
  --delays 500,12,40,50,60,8,30,50,60,10,10,50,40,40,8 \
  --reading-factors 2,9,9,9,9,9,9,9 >/dev/null) ||
  fail "zorvik-setup did not write the configuration"

start_desk "$work"
echo "Orca listens on $DISPLAY"

(cd "$work/lesson" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  QT_ACCESSIBILITY=1 "$zorvik") >"$work/app.log" 2>&1 &
app_pid=$!

step() { echo "--- $*"; }
key() { xdotool key --delay 80 "$@"; }

step "the lesson window opens with the keyboard in the plan"
expect_heard 0 60 "Зорвик - урочно съдържание"
expect_heard "$heard_line" 20 "План на урока"

step "Down: point 1 by its name, not a tape's value"
key Down
expect_heard "$heard_line" 15 "1. Определение"
if heard | awk -v from="$heard_line" 'NR >= from - 1' | grep -q "percent"; then
  fail "a tape's bare value was heard"
fi

step "Enter on the point: its text, from its heading"
key Return
expect_heard "$heard_line" 15 "Съдържание"
expect_heard "$((heard_line - 1))" 15 "Определение"

step "F10, Right four times, Down, Enter: Допълнителен материал, read from its heading"
key F10
expect_heard "$heard_line" 15 "Изход"
key Right Right Right Right
expect_heard "$heard_line" 15 "Информация за урока"
key Down
expect_heard "$heard_line" 15 "Допълнителен материал"
key Return
expect_heard "$heard_line" 15 "Допълнителен материал"

step "F10, Right three times: Задачи/Речник is greyed while the point is read"
key F10
expect_heard "$heard_line" 15 "Изход"
key Right Right Right
expect_heard "$heard_line" 15 "Задачи/Речник grayed"
key Escape

step "the point's reading time runs out: Задачи/Речник opens"
expect_heard "$heard_line" 60 "Времето за четене на точката изтече." "Задачи/Речник е достъпно."

step "F10, Right three times, Enter: the tasks window, on task 1 with its time"
key F10
expect_heard "$heard_line" 15 "Изход"
key Right Right Right
expect_heard "$heard_line" 15 "Задачи/Речник"
key Return
expect_heard "$heard_line" 20 "Задача 1. 10 минути за решаване."

step "F2, typing, Запис: the file is named"
key F2
expect_heard "$heard_line" 15 "Отговор"
key e d n o
expect_heard "$heard_line" 15 "o"
key F10
expect_heard "$heard_line" 15 "Връщане към урока"
key Left
expect_heard "$heard_line" 15 "Запис"
key Down
expect_heard "$heard_line" 15 "Запис"
key Return
expect_heard "$heard_line" 15 "Записано във файла KAVRI4_01.TXT."

step "back to the lesson: the keyboard in the plan"
key F10
expect_heard "$heard_line" 15 "Връщане към урока"
key Return
expect_heard "$heard_line" 20 "План на урока"

step "to the task started before: the task and the time left come first"
key F10
expect_heard "$heard_line" 15 "Изход"
key Right Right Right
expect_heard "$heard_line" 15 "Задачи/Речник"
key Return
expect_heard "$heard_line" 20 "Задача 1. Остават"

step "back, and Изход: Да, and the report is told before the program ends"
key F10
expect_heard "$heard_line" 15 "Връщане към урока"
key Return
expect_heard "$heard_line" 20 "План на урока"
key F10
expect_heard "$heard_line" 15 "Изход"
key Return
expect_heard "$heard_line" 15 "Желаете ли изход от урока?"
key shift+Tab
expect_heard "$heard_line" 15 "Да push button"
key space
expect_heard "$heard_line" 20 "Отчетът е записан във файла OTCHET.TXT."
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after leaving"
[ -f "$work/lesson/OTCHET.TXT" ] || fail "no report OTCHET.TXT"
app_pid=""

echo "--- Orca said:"
heard | awk '{ print NR ": " $0 }'
echo "PASS"

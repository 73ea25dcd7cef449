#!/usr/bin/env bash
# A blind pupil takes one whole task with the Orca screen reader and the keyboard alone, in the
# real program on a private desk (desk.sh), and what Orca says is checked step by step:
# opening the tasks window (task 1 announced), choosing task 2 by keyboard (announced with its
# time), F4 (the statement from its first line of text), F2 and typing, a paste past the
# longest paragraph (what was kept, told), F3 (the time left), the guidance, the ten-second
# warning, the time running out with the solution, a save (the file named), F10 in the tasks
# window, and back to the lesson with the keyboard in the plan.
# Each step waits, with a bound, for what Orca says before the next key.
#   take_task.sh ZORVIK ZORVIK_SETUP LESSON_JSON
# Exit 77 (skip) only when Orca or another tool of the desk is not installed.
set -uo pipefail

zorvik=$1
setup=$2
lesson_file=$3
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "FAIL: $*"
  exit 1
}
# shellcheck source=desk.sh
source "$here/desk.sh"
begin_orca_test python3 xclip

# What task 2 of the built-in lesson shows: the first words of its statement's first line with
# text, of its guidance and of its solution (words only: Orca says signs in words of its own).
readarray -t task2 < <(python3 - "$lesson_file" <<'PY'
import json, os, re, sys
root = os.path.dirname(sys.argv[1])
task = json.load(open(sys.argv[1], encoding="utf-8"))["tasks"][1]
def lines(name):
    return open(os.path.join(root, task[name]), encoding="utf-8").read().splitlines()
def words(text):
    m = re.match(r"[\w ,]*", text.strip())
    return " ".join(m.group(0).replace(",", " ").split()[:4])
print(words(next(l for l in lines("statement") if l.strip())))
print(words(task["guidance"]))
print(words(next(l for l in lines("solution") if l.strip())))
PY
)
[ "${#task2[@]}" = 3 ] && [ -n "${task2[0]}" ] && [ -n "${task2[1]}" ] && [ -n "${task2[2]}" ] ||
  fail "cannot read task 2 from $lesson_file"

# The lesson: every feature on; task 1 long, task 2 short enough for the whole of it to pass.
mkdir "$work/lesson"
(cd "$work/lesson" && "$setup" --switches 1,3-26 --keep 15 --offer 15 \
  --levels 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1 \
  --limits 300,30,120,150,180,24,90,150,180,30,30,150,120,120,24 \
  --delays 100,12,40,50,60,8,30,50,60,10,10,50,40,40,8 \
  --reading-factors 1,1,1,1,1,1,1,1 --version 96 --date 2026/12/13 >/dev/null) ||
  fail "zorvik-setup did not write the configuration"

start_desk "$work"
echo "Orca listens on $DISPLAY"

(cd "$work/lesson" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  QT_ACCESSIBILITY=1 "$zorvik") >"$work/app.log" 2>&1 &
app_pid=$!

step() { echo "--- $*"; }
key() { xdotool key --delay 80 "$@"; }

step "the lesson window opens"
expect_heard 0 60 "Зорвик - урочно съдържание"

step "F10, Right three times, Enter: Задачи/Речник opens the tasks window on task 1"
key F10
expect_heard "$heard_line" 15 "Изход"
key Right Right Right
expect_heard "$heard_line" 15 "Задачи/Речник"
key Return
expect_heard "$heard_line" 20 "Задача 1. 5 минути за решаване."

step "to the task list (F4, Shift+Tab) and Down: the change question, answered Да"
key F4
expect_heard "$heard_line" 15 "Условие"
key shift+Tab
expect_heard "$heard_line" 15 "Въпроси и задачи"
key Down
expect_heard "$heard_line" 15 "Да премина ли към друга задача?"
key shift+Tab
expect_heard "$heard_line" 15 "Да push button"
key space
expect_heard "$heard_line" 20 "Задача 2. 30 секунди за решаване."
task2_start=$heard_line

step "F4: the statement, from its first line of text"
key F4
expect_heard "$heard_line" 15 "Условие"
expect_heard "$((heard_line - 1))" 15 "${task2[0]}"

step "F2 and typing the answer"
key F2
expect_heard "$heard_line" 15 "Отговор"
key a b c
expect_heard "$heard_line" 15 "c"

step "a paste past the longest paragraph: what was kept is told"
python3 -c 'print("а" * 12000, end="")' | xclip -selection clipboard &
clip_pid=$!
for _ in $(seq 50); do
  xclip -selection clipboard -o 2>/dev/null | head -c 1 | grep -q . && break
  sleep 0.1
done
key ctrl+v
expect_heard "$heard_line" 20 "Поставени са" "знака: един абзац може да има най-много"
kill "$clip_pid" 2>/dev/null

step "F3: the time left"
key F3
expect_heard "$heard_line" 15 "Остават" "секунди."

step "the guidance, ten seconds left, the time running out with the solution"
expect_heard "$task2_start" 45 "Появиха се указания:" "${task2[1]}"
expect_heard "$heard_line" 45 "Остават десет секунди."
expect_heard "$heard_line" 45 "Времето изтече. Полето за отговор е само за четене." \
  "Решението на автора е в полето Решение."

step "Запис условие+решение by the menu bar: the file is named"
key F10
expect_heard "$heard_line" 15 "Връщане към урока"
key Left
expect_heard "$heard_line" 15 "Запис"
key Down
expect_heard "$heard_line" 15 "Запис условие+решение"
key Return
expect_heard "$heard_line" 15 "Записано във файла KAVRI4_02.TXT."
[ -f "$work/lesson/KAVRI4_02.TXT" ] || fail "no file KAVRI4_02.TXT"

step "F10 in the tasks window, Enter on Връщане към урока: the keyboard is in the plan list"
key F10
expect_heard "$heard_line" 15 "Връщане към урока"
key Return
expect_heard "$heard_line" 20 "План на урока"

echo "--- Orca said:"
heard | awk '{ print NR ": " $0 }'
kill -TERM "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=""
echo "PASS"

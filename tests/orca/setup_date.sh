#!/usr/bin/env bash
# A blind teacher sets the version date in the setup window with Orca and the keyboard alone,
# on a private desk (desk.sh): the date field is announced by its label with the date it shows
# (not as a value of 0), and every change made with the arrow keys is heard as the new date.
#   setup_date.sh ZORVIK_SETUP
# Exit 77 (skip) only when Orca or another tool of the desk is not installed.
set -uo pipefail

setup=$1
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "FAIL: $*"
  exit 1
}
# shellcheck source=desk.sh
source "$here/desk.sh"
begin_orca_test

mkdir "$work/lesson"
(cd "$work/lesson" && "$setup" --switches 1,3-26 --date 2026/12/13 >/dev/null) ||
  fail "zorvik-setup did not write the configuration"

start_desk "$work"
echo "Orca listens on $DISPLAY"

(cd "$work/lesson" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  QT_ACCESSIBILITY=1 "$setup" --window .) >"$work/app.log" 2>&1 &
app_pid=$!

step() { echo "--- $*"; }
key() { xdotool key --delay 80 "$@"; }

step "the setup window opens"
expect_heard 0 60 "Зорвик — настройка на урока"

step "Ctrl+Tab three times: the Версия page"
key ctrl+Tab
expect_heard "$heard_line" 15 "Задачи page tab"
key ctrl+Tab
expect_heard "$heard_line" 15 "Време за четене page tab"
key ctrl+Tab
expect_heard "$heard_line" 15 "Версия page tab"

step "Tab twice: the version, then the date field with its date"
key Tab
expect_heard "$heard_line" 15 "Версия (както в заглавието" "spin button"
key Tab
expect_heard "$heard_line" 15 "Дата на версията 2026/12/13 spin button"

step "Up on the year, Tab to the month, Down twice: each new date is heard"
key Up
expect_heard "$heard_line" 15 "2027/12/13"
key Tab
expect_heard "$heard_line" 15 "12"
key Down
expect_heard "$heard_line" 15 "2027/11/13"
key Down
expect_heard "$heard_line" 15 "2027/10/13"

echo "--- Orca said:"
heard | awk '{ print NR ": " $0 }'
if heard | grep -q "spin button 0\|^0$"; then fail "Orca said the date as 0"; fi
kill -TERM "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=""
echo "PASS"

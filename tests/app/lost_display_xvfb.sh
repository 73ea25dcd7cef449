#!/usr/bin/env bash
# The lesson ended from under it, and a second copy in its folder: the real program under Xvfb.
#  - A second start in the folder of a running lesson says so (which folder, that the lesson
#    is open there) and ends without touching a file; the first goes on.
#  - Answers typed in tasks 1 and 2 (task 2's not stored by going back), Down in the task list,
#    and SIGTERM while „Да премина ли към друга задача?“ is open: the report lists each answer
#    under its own task, none under task 3.
#  - A copy killed outright leaves no lock behind: the next start in the folder runs.
#  - Answers typed, then the X server killed: the report holds them.
#  - SIGQUIT with core files allowed: the report is written, no core file in the folder.
#   lost_display_xvfb.sh ZORVIK_BINARY ZORVIK_SETUP_BINARY
# Exit 77 (skip) only when Xvfb is missing.
set -euo pipefail

zorvik=$1
setup=$2

source "$(dirname "$0")/../../scripts/xvfb.sh"
require_tools xdotool
[ -x "$zorvik" ] || { echo "FAIL: no program at $zorvik"; exit 1; }
[ -x "$setup" ] || { echo "FAIL: no setup tool at $setup"; exit 1; }

begin_xvfb_test
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Everything on (switch 12 writes the report), ten minutes for every task.
lesson="$work/lesson"
mkdir "$lesson"
"$setup" --switches 1,3-26 --limits 600,600,600 -o "$lesson/KAVRI4.ZFG" >/dev/null

folder_state() { (cd "$lesson" && ls -A | sort && sha256sum ./*); }

start_lesson() {
  (cd "$lesson" && exec env QT_QPA_PLATFORM=xcb "$zorvik") >>"$work/app.log" 2>&1 &
  app_pid=$!
  wait_for 30 find_window 'Зорвик - урочно съдържание' || fail "no lesson window"
}
open_tasks() {
  xdotool windowfocus --sync "$window"
  xdotool key alt
  xdotool key Right Right Right Return
  wait_for 20 find_window 'Велдар - задачи \+ речник' || fail "the tasks window did not open"
  tasks=$window
  xdotool windowfocus --sync "$tasks"
}
# Types text into the answer field of the task on screen and saves it („Запис само решение“);
# the saved file shows that the program has taken every key.
type_answer() {
  local text=$1 file=$2
  eval "$(xdotool getwindowgeometry --shell "$tasks")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - (HEIGHT * 1040 / 8190))) click 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$text"
  xdotool key alt
  xdotool key Right Right Right Right Return Down Return
  saved() { [ "$(cat "$lesson/$file" 2>/dev/null)" = "$text" ]; }
  wait_for 20 saved || { require_alive "typing into $file"; fail "$file does not hold \"$text\": $(ls "$lesson"; cat "$lesson/$file" "$lesson"/KAVRI4_01.TXT 2>&1)"; }
}
# Down in the task list (reached from the statement, F4, by Shift+Tab).
next_task() {
  xdotool windowfocus --sync "$tasks"
  xdotool key F4 shift+Tab Down
}
question=""
question_shown() { find_window 'Електронен урок$' && question=$window; }
ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# 1. Answers in tasks 1 and 2, a second copy refused.
start_xvfb "$work" 1280x1024x24
start_lesson
first_pid=$app_pid
open_tasks
type_answer "answer one" KAVRI4_01.TXT
next_task
wait_for 10 question_shown || fail "no question on changing the task"
xdotool windowfocus --sync "$question" key shift+Tab space  # „Да“ (the default is „Не“)
type_answer "answer two" KAVRI4_02.TXT
xdotool type --delay 20 " more"

before=$(folder_state)
(cd "$lesson" && exec env QT_QPA_PLATFORM=xcb "$zorvik") >"$work/second.log" 2>&1 &
second_pid=$!
app_pid=$second_pid
wait_for 30 find_window 'Електронен урок$' || fail "the second copy said nothing"
message=$window
name=$(xdotool getwindowname "$message")
xdotool windowfocus --sync "$message" key Return
wait_for 20 ended || fail "the second copy did not end"
status=0
wait "$second_pid" || status=$?
[ "$status" != 0 ] || fail "the second copy ended with status 0"
[ "$(folder_state)" = "$before" ] || fail "the second copy changed the folder: $(folder_state)"
echo "a second copy in the folder was told (\"$name\") and ended, the folder untouched"

# 2. Down to task 3, SIGTERM while the question is open.
app_pid=$first_pid
next_task
wait_for 10 question_shown || fail "no question on changing the task"
kill -TERM "$app_pid"
wait_for 20 ended || fail "the program did not end within 20 s of SIGTERM"
wait "$app_pid" || true
app_pid=""
text=$(iconv -f CP1251 -t UTF-8 "$lesson/OTCHET.TXT" | tr -d '\r')
expected=$'Има въведен текст по следните задачи:\nЗадача  1\nanswer one\nЗадача  2\nanswer two more'
[ "$text" = "$expected" ] || fail "the report after SIGTERM with the question open: $text"
echo "SIGTERM with the question open: each answer under its own task"

# 3. A copy killed outright leaves no lock; the display killed: the report holds the answers.
rm -f "$lesson/OTCHET.TXT"
start_lesson
kill -KILL "$app_pid"
wait "$app_pid" || true
start_lesson
open_tasks
type_answer "lost display" KAVRI4_01.TXT
xdotool type --delay 20 " typed"
kill -TERM "$xvfb_pid"
wait "$xvfb_pid" || true
xvfb_pid=""
wait_for 20 ended || fail "the program did not end within 20 s of the display's end"
wait "$app_pid" || true
app_pid=""
[ -f "$lesson/OTCHET.TXT" ] || fail "no report after the display went away"
text=$(iconv -f CP1251 -t UTF-8 "$lesson/OTCHET.TXT" | tr -d '\r')
case "$text" in
  *$'Задача  1\nlost display typed'*) ;;
  *) fail "the report after the display went away: $text" ;;
esac
echo "after a killed copy the next start ran; the display killed: the report holds the answer"

# 4. SIGQUIT with core files allowed.
rm -f "$lesson/OTCHET.TXT"
start_xvfb "$work" 1280x1024x24
ulimit -c unlimited
start_lesson
open_tasks
type_answer "quit" KAVRI4_01.TXT
kill -QUIT "$app_pid"
wait_for 20 ended || fail "the program did not end within 20 s of SIGQUIT"
wait "$app_pid" || true
app_pid=""
text=$(iconv -f CP1251 -t UTF-8 "$lesson/OTCHET.TXT" 2>/dev/null | tr -d '\r')
case "$text" in
  *$'Задача  1\nquit'*) ;;
  *) fail "the report after SIGQUIT: $text" ;;
esac
[ -z "$(find "$lesson" -name 'core*')" ] || fail "a core file in the folder: $(ls "$lesson")"
echo "SIGQUIT: the report written, no core file"
echo "PASS"

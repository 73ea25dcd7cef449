#!/usr/bin/env bash
# Nothing lost, nothing written through a link, nothing changed that is only read: the real
# program under its own Xvfb and a file-size limit (prlimit --fsize), in a lesson folder whose
# KAVRI4.ZFG is read-only and whose KAVRI4_01.TXT and OTCHET.TXT are symbolic links to files
# outside the folder.
#  - A pasted answer of "15", "и" + combining breve and a BEL is saved ("Запис само решение")
#    as "15й" in Windows-1251 with no control byte; the BEL is named in a message.
#  - The link KAVRI4_01.TXT became a regular file; its target is unchanged, bytes and mode.
#  - A pasted answer larger than the limit fails as a write: the pupil is told why in
#    Bulgarian, the program lives on, and the earlier file stays.
#  - SIGTERM with that answer typed (and not yet stored by going back to the lesson) writes
#    OTCHET.TXT with it, in place of the link OTCHET.TXT, whose target is unchanged.
#  - KAVRI4.ZFG keeps its mode 444 and its bytes.
#   robust_xvfb.sh ZORVIK_BINARY ZORVIK_SETUP_BINARY
# Exit 77 (skip) only when Xvfb is missing.
set -euo pipefail

zorvik=$1
setup=$2

source "$(dirname "$0")/../../scripts/xvfb.sh"
require_tools xdotool xclip prlimit
[ -x "$zorvik" ] || { echo "FAIL: no program at $zorvik"; exit 1; }
[ -x "$setup" ] || { echo "FAIL: no setup tool at $setup"; exit 1; }

begin_xvfb_test

start_xvfb "$work" 1280x1024x24
echo "Xvfb on $DISPLAY"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Everything on (switch 12 writes the report), ten minutes for task 1.
lesson="$work/lesson"
outside="$work/outside"
mkdir "$lesson" "$outside"
"$setup" --switches 1,3-26 --limits 600 -o "$lesson/KAVRI4.ZFG" >/dev/null
chmod 444 "$lesson/KAVRI4.ZFG"
config_sum=$(sha256sum <"$lesson/KAVRI4.ZFG")
printf 'owned by someone else\n' >"$outside/owned.txt"
chmod 444 "$outside/owned.txt"
printf 'an earlier report elsewhere\n' >"$outside/report.txt"
chmod 640 "$outside/report.txt"
ln -s "$outside/owned.txt" "$lesson/KAVRI4_01.TXT"
ln -s "$outside/report.txt" "$lesson/OTCHET.TXT"
outside_state() { (cd "$outside" && stat -c '%n %a %s' ./* && sha256sum ./*); }
outside_before=$(outside_state)

# A file-size limit of 50,000 bytes for the program.
(cd "$lesson" && exec prlimit --fsize=50000 -- env QT_QPA_PLATFORM=xcb "$zorvik") >"$work/app.log" 2>&1 &
app_pid=$!

wait_for 30 find_window 'Зорвик - урочно съдържание' || fail "no lesson window"
xdotool windowfocus --sync "$window"
xdotool key alt
xdotool key Right Right Right Return
wait_for 20 find_window 'Велдар - задачи \+ речник' || fail "the tasks window did not open"
tasks=$window
xdotool windowfocus --sync "$tasks"

# The answer field Text_Un(0): twips 480..11530 x 6150..7650 of the 11880 x 8190 inner area.
eval "$(xdotool getwindowgeometry --shell "$tasks")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - (HEIGHT * 1040 / 8190))) click 1

# Puts the bytes of file $1 on the clipboard (xclip owns it) and pastes them as the whole answer.
paste_answer() {
  if [ -n "$clip_pid" ]; then kill "$clip_pid" 2>/dev/null || true; wait "$clip_pid" 2>/dev/null || true; fi
  xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
  clip_pid=$!
  owned() { [ "$(xclip -o -selection clipboard 2>/dev/null | wc -c)" = "$(wc -c <"$1")" ]; }
  wait_for 10 owned "$1" || fail "xclip did not take the clipboard"
  xdotool windowfocus --sync "$tasks"
  xdotool key ctrl+a ctrl+v
}
save_answer() {
  xdotool key alt
  xdotool key Right Right Right Right Return Down Return
}
message=""
message_shown() { find_window 'Електронен урок$' && message=$window; }
close_message() {
  xdotool windowfocus --sync "$message" key Return
  gone() { ! xdotool search --onlyvisible --name '^Електронен урок$' >/dev/null 2>&1; }
  wait_for 10 gone || fail "the message did not close"
}

# 1. "15", "и" + combining breve, BEL: saved as "15й", the BEL named in a message.
printf '15\xd0\xb8\xcc\x86\x07' >"$work/short.txt"
paste_answer "$work/short.txt"
save_answer
wait_for 20 message_shown || { require_alive "the first save"; fail "no message about the BEL"; }
close_message
expected_short=$(printf '15\xe9' | od -An -tx1)
[ "$(od -An -tx1 <"$lesson/KAVRI4_01.TXT")" = "$expected_short" ] ||
  fail "KAVRI4_01.TXT holds $(od -An -tx1 <"$lesson/KAVRI4_01.TXT"), expected $expected_short"
[ ! -L "$lesson/KAVRI4_01.TXT" ] || fail "KAVRI4_01.TXT is still a link"
[ "$(outside_state)" = "$outside_before" ] || fail "a save changed the link's target: $(outside_state)"
echo "saved \"15й\" (e9, no control byte) in place of the link; its target unchanged"

# 2. An answer of 60,000 bytes under the 50,000-byte limit: told, alive, the earlier file kept.
# (In lines of 100: a field takes at most 10,000 characters in one paragraph.)
head -c 60000 /dev/zero | tr '\0' 'x' | fold -w 100 >"$work/long.txt"
paste_answer "$work/long.txt"
save_answer
wait_for 20 message_shown || { require_alive "a save beyond the file-size limit"; fail "no message for the failed save"; }
require_alive "a save beyond the file-size limit"
close_message
require_alive "the message about the failed save"
[ "$(od -An -tx1 <"$lesson/KAVRI4_01.TXT")" = "$expected_short" ] || fail "the failed save changed KAVRI4_01.TXT"
[ -z "$(find "$lesson" -name '.*' -type f)" ] || fail "a temporary file was left: $(ls -A "$lesson")"
echo "a save beyond the file-size limit was told, the program lives, the earlier file stays"

# 3. The short answer again, then SIGTERM: the report holds it, in place of the link.
# (Saved once more first: its message shows that the paste has been handled.)
paste_answer "$work/short.txt"
save_answer
wait_for 20 message_shown || { require_alive "the third save"; fail "no message about the BEL"; }
close_message
kill -TERM "$app_pid"
status=0
wait_for 20 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the program did not end within 20 s of SIGTERM"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status after SIGTERM"
[ -f "$lesson/OTCHET.TXT" ] && [ ! -L "$lesson/OTCHET.TXT" ] || fail "no report file in place of the link OTCHET.TXT"
report_hex=$(od -An -tx1 <"$lesson/OTCHET.TXT" | tr -d ' \n')
# "Задача  1" CR LF "15й" CR LF
case "$report_hex" in
  *c7e0e4e0f7e0202031"0d0a"3135e9"0d0a"*) ;;
  *) fail "OTCHET.TXT does not list task 1 with \"15й\": $report_hex" ;;
esac
[ "$(outside_state)" = "$outside_before" ] || fail "the report changed the link's target: $(outside_state)"
echo "SIGTERM: the report lists task 1 with \"15й\"; the link's target unchanged"

# 4. The configuration file only read.
[ "$(stat -c %a "$lesson/KAVRI4.ZFG")" = 444 ] || fail "KAVRI4.ZFG's mode is now $(stat -c %a "$lesson/KAVRI4.ZFG")"
[ "$(sha256sum <"$lesson/KAVRI4.ZFG")" = "$config_sum" ] || fail "KAVRI4.ZFG's bytes changed"
echo "KAVRI4.ZFG: mode 444 and bytes unchanged"
echo "PASS"

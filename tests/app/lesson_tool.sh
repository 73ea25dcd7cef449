#!/usr/bin/env bash
# zorvik-lesson as an author runs it: export writes a lesson that check passes (status 0);
# a broken folder is listed problem by problem with status 1; export never writes over a
# lesson; a wrong command line gets the usage and status 2.
#   lesson_tool.sh ZORVIK_LESSON
set -euo pipefail

tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8
fail() {
  echo "FAIL: $*"
  exit 1
}

"$tool" export "$work/lesson" >"$work/out" || fail "export failed: $(cat "$work/out")"
[ -f "$work/lesson/stores.json" ] && [ -f "$work/lesson/texts/Podtochki_01.txt" ] &&
  [ -f "$work/lesson/pictures/G01.gif" ] || fail "export wrote no lesson: $(ls -R "$work/lesson")"
"$tool" check "$work/lesson" >"$work/out" || fail "the exported lesson fails the check: $(cat "$work/out")"
grep -q "е наред" "$work/out" || fail "check said: $(cat "$work/out")"

rm "$work/lesson/pictures/G13.gif" "$work/lesson/texts/Podtochki_05.txt"
status=0
"$tool" check "$work/lesson" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "check of a broken lesson ended with status $status"
expected="texts/Podtochki_05.txt: липсва текстът на точка 5 от плана
stores.json, Spi_GR(3), елемент 1: липсва картина 13 (pictures/G13.gif или .jpg)"
[ "$(cat "$work/out")" = "$expected" ] || fail "check listed:
$(cat "$work/out")"
grep -q "има грешки: 2" "$work/err" || fail "check's summary: $(cat "$work/err")"

status=0
"$tool" export "$work/lesson" >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q "вече съдържа урок" "$work/err" || fail "export over a lesson: $status $(cat "$work/err")"
[ ! -f "$work/lesson/pictures/G13.gif" ] || fail "export wrote over the lesson"

status=0
"$tool" check >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && grep -q "Употреба" "$work/err" || fail "no usage for a wrong command line ($status)"
echo "PASS: export, check of a sound and a broken lesson, no export over a lesson, usage"

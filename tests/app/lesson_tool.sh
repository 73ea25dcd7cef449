#!/usr/bin/env bash
# zorvik-lesson as an author runs it: list names every carried lesson; each exports to a folder
# that check passes (status 0); a broken folder is listed problem by problem with status 1;
# new makes a skeleton that check passes once its texts are written; export never writes over
# a lesson nor through a link; a wrong command line gets the usage and status 2.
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

"$tool" list >"$work/list" || fail "list failed"
head -n1 "$work/list" | grep -qx "KAVRI4  Разклонени алгоритми" || fail "list: $(cat "$work/list")"
while read -r name topic; do
  [ -n "$topic" ] || fail "lesson $name listed without its topic"
  "$tool" export --lesson "$name" "$work/$name" >"$work/out" || fail "export $name: $(cat "$work/out")"
  "$tool" check "$work/$name" >"$work/out" || fail "exported $name fails the check: $(cat "$work/out")"
  grep -q "е наред" "$work/out" || fail "check of $name said: $(cat "$work/out")"
  grep -q "\"name\": \"$name\"" "$work/$name/lesson.json" || fail "lesson.json of $name"
done <"$work/list"
[ "$(wc -l <"$work/list")" -ge 1 ] || fail "no lessons listed"

# Without --lesson: the default lesson.
"$tool" export "$work/lesson" >/dev/null || fail "export without --lesson"
cmp -s "$work/lesson/lesson.json" "$work/KAVRI4/lesson.json" || fail "export without --lesson is not KAVRI4"

rm "$work/lesson/pictures/picture-13.gif"
printf '\n' >"$work/lesson/texts/point-05.txt"
status=0
"$tool" check "$work/lesson" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "check of a broken lesson ended with status $status"
expected="pictures/picture-13.gif, картина 13: файлът липсва
texts/point-05.txt, точка 5: файлът е празен: напишете в него текста"
[ "$(cat "$work/out")" = "$expected" ] || fail "check listed:
$(cat "$work/out")"
grep -q "има грешки: 2" "$work/err" || fail "check's summary: $(cat "$work/err")"
# Both streams on one pipe, as a terminal or a teacher's "2>&1 | less" sees them: the summary
# comes last.
"$tool" check "$work/lesson" >"$work/both" 2>&1 || true
tail -n 1 "$work/both" | grep -q "има грешки: 2" || fail "the summary is not last: $(cat "$work/both")"

status=0
"$tool" export "$work/lesson" >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q "вече съдържа урок" "$work/err" || fail "export over a lesson: $status $(cat "$work/err")"
[ ! -f "$work/lesson/pictures/picture-13.gif" ] || fail "export wrote over the lesson"

# export through links: the links' targets stay as they were.
mkdir -p "$work/linked/texts" "$work/elsewhere/pics"
echo "бележки" >"$work/elsewhere/notes.txt"
ln -s "$work/elsewhere/notes.txt" "$work/linked/texts/term-01.txt"
ln -s "$work/elsewhere/pics" "$work/linked/pictures"
"$tool" export "$work/linked" >/dev/null || fail "export into a folder with links"
[ "$(cat "$work/elsewhere/notes.txt")" = "бележки" ] || fail "export wrote through texts/term-01.txt"
[ -z "$(ls -A "$work/elsewhere/pics")" ] || fail "export wrote into the linked pictures folder"
[ ! -L "$work/linked/pictures" ] && [ ! -L "$work/linked/texts/term-01.txt" ] || fail "links left"

# new: a skeleton with the name everywhere; check asks for its texts, then passes.
status=0
"$tool" new "$work/mine" "Моят" >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q "латински букви" "$work/err" || fail "new with a Cyrillic name: $status"
"$tool" new "$work/mine" MOYUROK >/dev/null || fail "new failed"
grep -q '"name": "MOYUROK"' "$work/mine/lesson.json" || fail "new: no name in lesson.json"
status=0
"$tool" check "$work/mine" >"$work/out" 2>/dev/null || status=$?
[ "$status" -eq 1 ] && [ "$(grep -c "файлът е празен" "$work/out")" -eq 4 ] || fail "check of a new lesson: $(cat "$work/out")"
for f in point-01 term-01 task-01-statement task-01-solution; do echo "Текст." >"$work/mine/texts/$f.txt"; done
"$tool" check "$work/mine" >"$work/out" || fail "the written new lesson fails the check: $(cat "$work/out")"

status=0
"$tool" check >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && grep -q "Употреба" "$work/err" || fail "no usage for a wrong command line ($status)"
"$tool" --help | grep -q "латински букви" || fail "the help gives no name rule"
echo "PASS: list, export of each lesson, check of a sound and a broken lesson, no export over a lesson or through links, new, usage"

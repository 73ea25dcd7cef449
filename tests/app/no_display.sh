#!/usr/bin/env bash
# zorvik and zorvik-setup --window started where there is no display (neither DISPLAY nor
# WAYLAND_DISPLAY, the platform left to Qt or named as X or Wayland): one line on standard error
# says so and how to run it under Xvfb, the status is 1 (not Qt's abort), and the lesson folder
# is left untouched.
#   no_display.sh ZORVIK ZORVIK_SETUP
set -uo pipefail

zorvik=$1
setup=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8
fail() {
  echo "FAIL: $*"
  exit 1
}

mkdir "$work/lesson"
cases=0
# program, its one line's start, its Xvfb hint, its arguments
check() {
  local name=$1 start=$2 hint=$3
  shift 3
  for platform in "" xcb wayland "wayland;xcb"; do
    case_name="$(basename "$name") QT_QPA_PLATFORM='$platform'"
    (cd "$work/lesson" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" \
      "$name" "$@") >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$case_name: status $status (1 expected); it said: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$case_name: not one line: $(cat "$work/err")"
    grep -q "^$start" "$work/err" || fail "$case_name: $(cat "$work/err")"
    grep -qF "$hint" "$work/err" || fail "$case_name: no Xvfb hint: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$case_name: wrote to standard output: $(cat "$work/out")"
    [ -z "$(ls -A "$work/lesson")" ] || fail "$case_name: the folder got $(ls -A "$work/lesson")"
    cases=$((cases + 1))
  done
}
check "$zorvik" "zorvik: няма дисплей" "xvfb-run -a zorvik [ПАПКА]"
check "$setup" "zorvik-setup: --window: няма дисплей" "xvfb-run -a zorvik-setup --window ПАПКА" \
  --window "$work/lesson"
echo "PASS: no display told in one line with status 1, $cases platform settings"

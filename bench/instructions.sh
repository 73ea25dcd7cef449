#!/usr/bin/env bash
# Start-up in instructions, which the machine's load does not move: the lesson and the floor
# each run once under callgrind, which counts up to the first exposure (the start-up clock
# stops the count there), offscreen and under Xvfb, with the machine's fonts and with the
# 1,000 extra families; prints both counts and their ratio.
#   instructions.sh BUILD_BENCH      (after bench/run.sh has built it; needs valgrind)
set -euo pipefail
out=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
command -v valgrind >/dev/null || { echo "valgrind is not installed (scripts/bootstrap installs it)" >&2; exit 1; }
fail() { echo "$*" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$out/demo/KAVRI4.ZFG" "$work/"

# Instructions counted in one start of the program $1 under the platform $2.
count() {
  (cd "$work" && QT_QPA_PLATFORM=$2 valgrind --tool=callgrind \
    --callgrind-out-file="$work/callgrind.out" "$1" 2>&1 >/dev/null) |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}

# One line: the setting, both counts in millions and their ratio.
compare() {
  local lesson floor
  lesson=$(count "$out/bench/bench_startup_lesson" "$2")
  floor=$(count "$out/bench/bench_startup_floor" "$2")
  [ -n "$lesson" ] && [ -n "$floor" ] || fail "callgrind counted nothing ($1)"
  awk -v s="$1" -v l="$lesson" -v f="$floor" \
    'BEGIN { printf "  %-36s lesson %7.1f M   floor %7.1f M   lesson : floor %5.2f\n", s, l / 1e6, f / 1e6, l / f }'
}

fonts1000="$out/fonts1000/fonts.conf"
(unset FONTCONFIG_FILE; compare "offscreen, machine's fonts" offscreen)
(export FONTCONFIG_FILE="$fonts1000"; compare "offscreen, 1,000 extra families" offscreen)
source "$root/scripts/xvfb.sh"
start_xvfb "$work" 1920x1080x24
(unset FONTCONFIG_FILE; compare "Xvfb, machine's fonts" xcb)
(export FONTCONFIG_FILE="$fonts1000"; compare "Xvfb, 1,000 extra families" xcb)

#!/usr/bin/env bash
# The countdown against real time while the answer field takes a two-million-character
# paragraph, and how long 500,000 characters take to settle: the real program under its own
# X server, with the accessibility bus on, read as a screen reader reads it (countdown.py).
#   bash bench/countdown.sh [ZORVIK_BINARY ZORVIK_SETUP_BINARY]   (default: build-bench's)
# COUNTDOWN_SECONDS (default 20) sets how long the countdown is watched.
set -euo pipefail
zorvik=$(realpath "${1:-$(dirname "$0")/../build-bench/src/app/zorvik}")
setup=$(realpath "${2:-$(dirname "$0")/../build-bench/tools/zorvik-setup/zorvik-setup}")
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${COUNTDOWN_SECONDS:-20}

fail() {
  echo "FAIL: $*"
  [ -f "${work:-}/app.log" ] && cat "$work/app.log"
  exit 1
}
source "$root/scripts/xvfb.sh"
require_tools xdotool xclip dbus-run-session
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is missing (scripts/bootstrap installs it)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing (scripts/bootstrap installs it)"
[ -x "$zorvik" ] || fail "no program at $zorvik"
[ -x "$setup" ] || fail "no setup tool at $setup"

work=$(mktemp -d)
xvfb_pid=""
trap 'end_processes' EXIT
start_xvfb "$work" 1280x1024x24

# The texts: Bulgarian words in one paragraph, without a line break, and the same characters in
# paragraphs of 10,000, the most a field takes; and one word of 10,000 letters.
/usr/bin/python3 - "$work" <<'PY'
import random, sys
random.seed(27)
words = ("ако иначе условие алгоритъм разклонен отговор задача число проверка стойност "
         "вярно невярно").split()
text, size = [], 0
while size < 2_000_000:
    w = random.choice(words)
    text.append(w)
    size += len(w) + 1
whole = " ".join(text)[:2_000_000]
def write(name, text):
    open(f"{sys.argv[1]}/{name}", "w", encoding="utf-8").write(text)
def paragraphs(text):
    return "\n".join(text[i:i + 10_000] for i in range(0, len(text), 10_000))
write("2m.txt", whole)
write("500k.txt", whole[:500_000])
write("2m-lines.txt", paragraphs(whole))
write("500k-lines.txt", paragraphs(whole[:500_000]))
write("word-10k.txt", "я" * 10_000)
PY

# Everything on, ten minutes for task 1: the countdown runs through the whole measurement.
mkdir "$work/lesson"
"$setup" --switches 1,3-26 --limits 600 -o "$work/lesson/KAVRI4.ZFG" >/dev/null
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Inside a private session bus: the accessibility bus, the program, the tasks window opened
# from the keyboard, the answer field clicked, then the measurement.
inside='
  set -euo pipefail
  work=$1 zorvik=$2 root=$3 seconds=$4
  source "$root/scripts/xvfb.sh"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
  launcher=$!
  (cd "$work/lesson" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$zorvik") >"$work/app.log" 2>&1 &
  app=$!
  trap "kill -KILL $app $launcher 2>/dev/null || true; wait 2>/dev/null || true" EXIT
  window=""
  find_window() { window=$(xdotool search --name "^$1" 2>/dev/null | head -n1); [ -n "$window" ]; }
  wait_for 30 find_window "Зорвик - урочно съдържание" || { echo "FAIL: no lesson window"; cat "$work/app.log"; exit 1; }
  xdotool windowfocus --sync "$window"
  xdotool key alt
  xdotool key Right Right Right Return
  wait_for 20 find_window "Велдар - задачи \+ речник" || { echo "FAIL: no tasks window"; exit 1; }
  xdotool windowfocus --sync "$window"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - (HEIGHT * 1040 / 8190))) click 1
  /usr/bin/python3 "$root/bench/countdown.py" "$app" "$work" "$seconds"'
dbus-run-session -- bash -c "$inside" bash "$work" "$zorvik" "$root" "$seconds"

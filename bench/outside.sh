#!/usr/bin/env bash
# The lesson's memory measured from outside, as the system sees a class's computer: the real
# program (Release) under its own X server, driven with the keyboard and the mouse through every
# plan point, the tasks window with five tasks started and the picture viewer opened and closed;
# then its peak (VmHWM) and resident (VmRSS) memory against a plain Qt text window's (the
# start-up floor, shown and left idle on the same server).
#   bench/outside.sh ZORVIK BENCH_STARTUP_FLOOR ZORVIK_SETUP [RUNS]
# Needs Xvfb, openbox and xdotool. Prints one line per run and the medians. With SHOTS=DIR set,
# screenshots of the viewer, the tasks window and the fifth task go there (ImageMagick's import),
# to see that the walk went where it says.
set -euo pipefail
zorvik=$(realpath "$1")
floor=$(realpath "$2")
setup=$(realpath "$3")
runs=${4:-3}
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "outside.sh: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 5>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8

# Every feature on; each point read in 2 s (factor 0), the tasks open at once (switch 16) and the
# plan stays open while a point is read (switch 17).
mkdir "$work/lesson"
(cd "$work/lesson" && "$setup" --switches 1,3-26 --reading-factors 0,0,0,0,0,0,0,0 >/dev/null)

kib() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
key() { xdotool key --delay 120 "$@"; }
shot() { if [ -n "${SHOTS:-}" ]; then import -window root "$SHOTS/$1.png"; fi; }

measure_floor() {
  ZORVIK_BENCH_STAY=1 "$floor" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  echo "$(kib $pid VmHWM) $(kib $pid VmRSS)"
  kill $pid
  wait $pid 2>/dev/null || true
}

measure_lesson() {
  (cd "$work/lesson" && exec "$zorvik") >/dev/null 2>&1 &
  local pid=$!
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --all --onlyvisible --pid $pid --name "урочно" 2>/dev/null | head -n1) &&
      [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "outside.sh: the lesson window did not appear" >&2; exit 1; }
  sleep 1
  # Every plan point, read to its end.
  for _ in 1 2 3 4 5 6 7 8; do
    key Down
    sleep 2.5
  done
  # Point 1's picture, full size, and closed again.
  key Home
  sleep 2.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + 45)) $((Y + 230)) click 1
  sleep 1.5
  shot viewer
  key Escape
  sleep 1
  # The tasks window, five tasks started one after another.
  key F10 Right Right Right Return
  sleep 2
  shot tasks
  # Leaving a started task (and starting a harder one) is asked: answered „Да“, the button
  # before the default „Не“.
  for task in 1 2 3 4 5; do
    [ "$task" = 1 ] || key Down
    sleep 1.5
    for _ in 1 2 3; do
      xdotool search --all --onlyvisible --pid $pid --name "Електронен урок" >/dev/null 2>&1 || break
      key shift+Tab space
      sleep 1
    done
  done
  sleep 1
  shot task5
  echo "$(kib $pid VmHWM) $(kib $pid VmRSS)"
  kill $pid
  wait $pid 2>/dev/null || true
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
: >"$work/floor" && : >"$work/lesson.txt"
for run in $(seq "$runs"); do
  read -r fh fr < <(measure_floor)
  read -r lh lr < <(measure_lesson)
  echo "$fh $fr" >>"$work/floor"
  echo "$lh $lr" >>"$work/lesson.txt"
  printf 'run %d: floor peak %.1f MiB resident %.1f MiB; lesson peak %.1f MiB resident %.1f MiB\n' \
    "$run" "$(echo "$fh / 1024" | bc -l)" "$(echo "$fr / 1024" | bc -l)" \
    "$(echo "$lh / 1024" | bc -l)" "$(echo "$lr / 1024" | bc -l)"
done
fh=$(cut -d' ' -f1 "$work/floor" | median)
lh=$(cut -d' ' -f1 "$work/lesson.txt" | median)
lr=$(cut -d' ' -f2 "$work/lesson.txt" | median)
fr=$(cut -d' ' -f2 "$work/floor" | median)
printf 'median of %d: peak %.1f MiB above the floor (%.1f against %.1f), resident %.1f MiB above\n' \
  "$runs" "$(echo "($lh - $fh) / 1024" | bc -l)" "$(echo "$lh / 1024" | bc -l)" \
  "$(echo "$fh / 1024" | bc -l)" "$(echo "($lr - $fr) / 1024" | bc -l)"

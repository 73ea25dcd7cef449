#!/usr/bin/env bash
# Builds the benchmarks (Release, build-bench) and prints every figure of the README's
# "Performance" table:
#   bash bench/run.sh
# 1. Google Benchmark: one relayout of all placed controls, one 100 ms tick of either timer,
#    loading the whole lesson content.
# 2. Start-up: the lesson against the floor (a plain Qt window of the same size with the same
#    kinds of controls and a little Cyrillic text), that floor with the lesson's face, and an
#    empty Qt window; whole processes under the offscreen platform, run in turn (each round in a
#    new order), medians, peak memory; then under a real X server (Xvfb), as a user starts it;
#    and with the 1,000 extra families of 3, offscreen and under Xvfb.
# 3. Interactions, from the user's action to the window drawn, on a 1920x1080 offscreen screen:
#    with the machine's own fonts, then with 1,000 extra font families that fontconfig finds
#    through a configuration in build-bench/fonts1000 (nothing is installed system-wide).
# 4. Memory over 900 openings of the tasks window, the appearance window and the focus view
#    (bench_openings): what the rounds after the first 25 add to the resident size.
# 5. Optional, with COUNTDOWN=1: the countdown against real time while the answer field takes a
#    two-million-character paragraph, and how long 500,000 characters take to settle, in the
#    real program under Xvfb (bench/countdown.sh; about a minute).
# 6. Optional, with INSTRUCTIONS=1: the start-up in instructions (callgrind), which the load
#    does not move, lesson against floor, in the four settings of 2 (bench/instructions.sh;
#    a few minutes).
# 7. The whole lesson walked as a class walks it (bench/walk.py, bench_walk): per step the
#    longest stall and the peak memory above a plain Qt text window, two cores and one
#    (taskset -c 0), the machine's fonts and 1,000 families; and the start-up from a lesson
#    folder (the exported built-in lesson) against the built-in lesson's.
# STARTUP_RUNS (default 20), INTERACTION_RUNS (default 15) and WALK_RUNS (default 2) set the
# repetitions.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${STARTUP_RUNS:-20}
interaction_runs=${INTERACTION_RUNS:-15}
out="$root/build-bench"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVIK_BENCH=ON \
  -DZORVIK_TESTS=OFF >/dev/null
targets=(bench_lesson bench_startup_lesson bench_startup_floor bench_startup_floor_face
  bench_startup_empty bench_interactions bench_openings bench_walk demo_config)
[ "${COUNTDOWN:-0}" = 1 ] && targets+=(zorvik zorvik-setup)
cmake --build build-bench -j "$(nproc)" --target "${targets[@]}"

# The extra fonts: generated once, found only through FONTCONFIG_FILE.
/usr/bin/python3 "$root/bench/makefonts.py" "$out/fonts1000" 1000 >/dev/null
cat >"$out/screen.json" <<'JSON'
{"screens": [{"name": "projector", "x": 0, "y": 0, "width": 1920, "height": 1080,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
JSON

echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== hot paths (Google Benchmark)"
env -u FONTCONFIG_FILE QT_QPA_PLATFORM=offscreen "$out/bench/bench_lesson" \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  2> >(grep -v "does not support propagateSizeHints" >&2)
echo "== start-up, the machine's fonts"
starters=("$out/bench/bench_startup_lesson" "$out/bench/bench_startup_floor"
  "$out/bench/bench_startup_floor_face" "$out/bench/bench_startup_empty")
env -u FONTCONFIG_FILE python3 "$root/bench/startup.py" "${starters[@]}" "$out/demo" "$runs"
echo "== start-up under a real X server (Xvfb, xcb platform), the machine's fonts"
fail() { echo "$*" >&2; exit 1; }
source "$root/scripts/xvfb.sh"
xwork=$(mktemp -d)
start_xvfb "$xwork" 1920x1080x24
env -u FONTCONFIG_FILE STARTUP_PLATFORM=xcb python3 "$root/bench/startup.py" "${starters[@]}" \
  "$out/demo" "$runs" || { kill "$xvfb_pid"; exit 1; }
kill "$xvfb_pid"
rm -rf "$xwork"
echo "== start-up, with 1,000 extra font families"
FONTCONFIG_FILE="$out/fonts1000/fonts.conf" python3 "$root/bench/startup.py" "${starters[@]}" \
  "$out/demo" "$runs"
echo "== start-up under a real X server (Xvfb, xcb platform), with 1,000 extra font families"
xwork=$(mktemp -d)
start_xvfb "$xwork" 1920x1080x24
FONTCONFIG_FILE="$out/fonts1000/fonts.conf" STARTUP_PLATFORM=xcb python3 "$root/bench/startup.py" \
  "${starters[@]}" "$out/demo" "$runs" || { kill "$xvfb_pid"; exit 1; }
kill "$xvfb_pid"
rm -rf "$xwork"
echo "== interactions, the machine's fonts"
env -u FONTCONFIG_FILE QT_QPA_PLATFORM="offscreen:configfile=$out/screen.json" \
  "$out/bench/bench_interactions" "$interaction_runs" 2> >(grep -v XDG_RUNTIME_DIR >&2)
echo "== interactions, with 1,000 extra font families"
FONTCONFIG_FILE="$out/fonts1000/fonts.conf" \
  QT_QPA_PLATFORM="offscreen:configfile=$out/screen.json" \
  "$out/bench/bench_interactions" "$interaction_runs" 2> >(grep -v XDG_RUNTIME_DIR >&2)
echo "== memory over 900 openings of the tasks window, the appearance window and the focus view"
env -u FONTCONFIG_FILE QT_QPA_PLATFORM=offscreen "$out/bench/bench_openings" \
  2> >(grep -v -e "does not support" -e XDG_RUNTIME_DIR >&2)
echo "== the whole lesson, step by step"
QT_QPA_PLATFORM="offscreen:configfile=$out/screen.json" python3 "$root/bench/walk.py" \
  "$out/bench/bench_walk" "$out/bench/bench_startup_lesson" "$out/demo" \
  "$out/fonts1000/fonts.conf" "${WALK_RUNS:-2}" "$runs"
if [ "${INSTRUCTIONS:-0}" = 1 ]; then
  echo "== start-up in instructions (callgrind, up to the first exposure)"
  bash "$root/bench/instructions.sh" "$out"
fi
if [ "${COUNTDOWN:-0}" = 1 ]; then
  echo "== the countdown and a two-million-character paragraph (Xvfb, the real program)"
  env -u FONTCONFIG_FILE bash "$root/bench/countdown.sh" "$out/src/app/zorvik" \
    "$out/tools/zorvik-setup/zorvik-setup"
fi

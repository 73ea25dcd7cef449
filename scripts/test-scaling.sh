#!/usr/bin/env bash
# Starts the built lesson under Xvfb at display scale 1 and 2, takes a screenshot of the lesson
# window at each, and checks that the window at 2 is twice as wide and twice as high and that
# its picture, halved, looks like the one at 1 (the same proportional layout).
# Screenshots: build/screenshots/lesson-scale-1.png, lesson-scale-2.png.
# Run by `scripts/test --full`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap
root=$PWD
build=${ZORVIK_BUILD_DIR:-$root/build}
shots=$build/screenshots

fail() {
  echo "test-scaling: $*" >&2
  exit 1
}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target zorvik zorvik-setup demo_config
mkdir -p "$shots"

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. scripts/xvfb.sh
start_xvfb "$work" 2400x1600x24

title="Зорвик - урочно съдържание."

# Starts the lesson at a scale, waits for its window, saves its screenshot and sets width and
# height to the window's size.
shoot() {
  local scale=$1 id="" size=""
  (cd "$build/demo" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    "$build/src/app/zorvik") >"$work/zorvik-$scale.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 300); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title" | awk '{print $1}' | head -n1 || true)
    [ -n "$id" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no lesson window at scale $scale: $(cat "$work/zorvik-$scale.log")"
  # The window is mapped; give it the moment to paint before the picture is taken.
  for _ in $(seq 50); do
    size=$(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} /Map State:/{m=$3} END{print w, h, m}')
    [ "${size##* }" = IsViewable ] && break
    sleep 0.1
  done
  sleep 1
  import -window "$id" "$shots/lesson-scale-$scale.png"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  read -r width height _ <<<"$size"
}

shoot 1
w1=$width h1=$height
shoot 2
w2=$width h2=$height
echo "== lesson window: ${w1}x${h1} at scale 1, ${w2}x${h2} at scale 2"
ratio_ok() { awk -v a="$1" -v b="$2" 'BEGIN { r = b / a; exit !(r > 1.97 && r < 2.03) }'; }
ratio_ok "$w1" "$w2" || fail "width ${w1} -> ${w2} is not twice as wide"
ratio_ok "$h1" "$h2" || fail "height ${h1} -> ${h2} is not twice as high"

# The same layout: the picture at 2, halved, differs from the one at 1 only where text and
# edges are drawn more finely (root mean square difference under 12 %).
convert "$shots/lesson-scale-2.png" -resize "${w1}x${h1}!" "$work/halved.png"
rmse=$(compare -metric RMSE "$shots/lesson-scale-1.png" "$work/halved.png" null: 2>&1 |
  sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' || true)
echo "== screenshots differ by RMSE $rmse (0..1)"
awk -v e="$rmse" 'BEGIN { exit !(e != "" && e < 0.12) }' ||
  fail "the layout at scale 2 does not match the one at scale 1 (RMSE $rmse)"
echo "test-scaling: 1 passed, 0 failed"

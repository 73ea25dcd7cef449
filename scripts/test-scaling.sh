#!/usr/bin/env bash
# Starts the built lesson under Xvfb at display scale 1 and 2, takes a screenshot of the lesson
# window at each, and checks that the window at 2 is twice as wide and twice as high and that
# its picture, halved, looks like the one at 1 (the same proportional layout).
# Then, on a 1024x768 projector, and at scale 2 on 1920x1080, 1366x768 and 1024x768 screens, the
# lesson must open within the screen; the tasks window is opened in its place and left (the
# lesson window comes back), a click on the first plan point must draw it chosen and a click on
# the picture must open it full size, and the whole screen is taken:
# build/screenshots/screen-<case>.png and tasks-<case>.png (look at them: every window inside
# the screen, every caption whole, the pictures sharp). The setup window is taken at scale 2 on
# the two small screens: setup-<case>.png, each page after Ctrl+Tab has changed the window.
# Nothing waits a fixed time: each step waits, bounded, for what it needs (a window mapped, the
# screen drawn and still).
# Every program runs with ZORVIK_REPORT_CLIPPED=1 and the test fails on each text it reports as
# not shown whole (a label narrower than its caption, menu commands hidden behind », a help line
# under a page's scroll bar, a list's row or a text box's line cut by the bottom of its view).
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

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVIK_WERROR=ON >/dev/null
cmake --build "$build" --target zorvik zorvik-setup demo_config
mkdir -p "$shots"

. scripts/xvfb.sh
begin_xvfb_test

start_xvfb "$work" 2400x1600x24
export ZORVIK_REPORT_CLIPPED=1

title="Зорвик - урочно съдържание."
tasks_title="Велдар - задачи"
viewer_title="Пълен размер на графиката"
passed=0
# Counts a check that held, and says which.
ok() {
  passed=$((passed + 1))
  echo "ok $passed - $*"
}

# A digest of what window $1 (or the whole screen) shows now.
shown() { import -window "${1:-root}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
# Whether window $1 (or the screen) shows something drawn (more than a few colours) that stays
# the same for 0.2 s.
drawn_now() {
  local before colours
  colours=$(import -window "${1:-root}" png:- 2>/dev/null | identify -format %k - 2>/dev/null)
  [ "${colours:-0}" -gt 8 ] || return 1
  before=$(shown "${1:-root}")
  sleep 0.2
  [ "$(shown "${1:-root}")" = "$before" ]
}
# Waits (at most 15 s) until window $1 (or the screen) is drawn and still.
wait_drawn() { wait_for 15 drawn_now "${1:-}"; }
# Whether the screen shows something else than the digest $1.
changed_from() { [ "$(shown)" != "$1" ]; }
# Whether window $1 is mapped and viewable.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
not_viewable() { ! viewable "$1"; }
# A digest of the screen's pixels in a small area around a point.
area() {
  import -window root -crop "40x6+$(($1 - 20))+$(($2 - 3))" rgb:- 2>/dev/null |
    md5sum | cut -d' ' -f1
}
area_changed_from() { [ "$(area "$1" "$2")" != "$3" ]; }
# Whether the window titled $1 is on the screen (its id in window_id).
lesson_shown() { find_titled "$1" && viewable "$window_id"; }
# Whether a window manager has taken the screen.
window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Starts the lesson at a scale, waits for its window, saves its screenshot and sets width and
# height to the window's size.
shoot() {
  local scale=$1 id="" size=""
  (cd "$build/demo" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    "$build/src/app/zorvik") >"$work/zorvik-$scale.log" 2>&1 &
  app_pid=$!
  wait_for 30 find_titled "$title" ||
    fail "no lesson window at scale $scale: $(cat "$work/zorvik-$scale.log")"
  id=$window_id
  wait_for 15 viewable "$id" || fail "the lesson window at scale $scale is not mapped"
  wait_drawn "$id" || fail "the lesson window at scale $scale is not drawn"
  size=$(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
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
ok "the lesson window at scale 2 is twice as wide and twice as high"

# The same layout: the picture at 2, halved, differs from the one at 1 only where text and
# edges are drawn more finely (root mean square difference under 12 %).
convert "$shots/lesson-scale-2.png" -resize "${w1}x${h1}!" "$work/halved.png"
rmse=$(compare -metric RMSE "$shots/lesson-scale-1.png" "$work/halved.png" null: 2>&1 |
  sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' || true)
echo "== screenshots differ by RMSE $rmse (0..1)"
awk -v e="$rmse" 'BEGIN { exit !(e != "" && e < 0.12) }' ||
  fail "the layout at scale 2 does not match the one at scale 1 (RMSE $rmse)"
ok "the layout at scale 2, halved, matches the one at scale 1"

# Fails on the texts a program reported as not shown whole.
no_clipped_texts() {
  local clipped
  clipped=$(grep -h '^clipped text' "$@" || true)
  if [ -n "$clipped" ]; then
    echo "$clipped" >&2
    fail "texts not shown whole (above)"
  fi
}

# A new X server of the size asked ("1366x768"), with openbox as its window manager (its log
# named after $2), in place of the one before.
fresh_screen() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  start_xvfb "$work" "$1x24"
  openbox >"$work/openbox-$2.log" 2>&1 &
  wm_pid=$!
  wait_for 15 window_manager_ready || fail "openbox did not take the $1 screen"
}
end_window_manager() {
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
}

# A screen of its own size with a window manager: the lesson opens within it, its title bar
# too; a plan point and its picture enlarged.
screen_case() {
  local screen=$1 scale=$2 name=$3 id="" sw sh x y w h menu frame top
  fresh_screen "$screen" "$name"
  sw=${screen%x*} sh=${screen#*x}
  (cd "$build/demo" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    "$build/src/app/zorvik") >"$work/zorvik-$name.log" 2>&1 &
  app_pid=$!
  wait_for 30 find_titled "$title" || fail "no lesson window on $name: $(cat "$work/zorvik-$name.log")"
  id=$window_id
  wait_for 15 viewable "$id" || fail "the lesson window on $name is not mapped"
  wait_drawn "$id" || fail "the lesson window on $name is not drawn"
  read -r x y w h <<<"$(xwininfo -id "$id" |
    awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')"
  echo "== $name: lesson window ${w}x${h} at ${x},${y} on ${sw}x${sh}"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
    fail "the lesson window is not within the ${sw}x${sh} screen on $name"
  ok "$name: the lesson window is within the screen"
  # The frame the window manager put around it (its parent window) starts on the screen.
  frame=$(xwininfo -id "$id" -children | awk '/Parent window id:/{print $4}')
  top=$(xwininfo -id "$frame" | awk '/Absolute upper-left Y:/{print $4}')
  echo "== $name: its frame, with the title bar, from y = $top"
  [ "$top" -ge 0 ] || fail "the lesson window's title bar is above the screen on $name"
  ok "$name: its title bar is on the screen"
  no_clipped_texts "$work/zorvik-$name.log"
  # "Задачи/Речник", the fourth command of the menu bar, about a third of the way across (the
  # menu bar's text shrinks with the window): the tasks window takes the lesson window's place.
  xdotool mousemove $((x + w * 35 / 100)) $((y + 11 * scale)) click 1
  wait_for 10 find_window "$tasks_title" || fail "the tasks window did not open on $name"
  wait_for 10 not_viewable "$id" || fail "the lesson window stayed on the screen on $name"
  ok "$name: Задачи/Речник opens the tasks window in the lesson window's place"
  wait_drawn "$window" || fail "the tasks window on $name is not drawn"
  import -window root "$shots/tasks-$name.png"
  # Its first command, "Връщане към урока", brings the lesson back, in a native window made
  # anew (a hidden window lets go of its own).
  xdotool mousemove $((x + w * 8 / 100)) $((y + 11 * scale)) click 1
  wait_for 10 lesson_shown "$title" ||
    fail "Връщане към урока did not bring the lesson window back on $name"
  id=$window_id
  wait_for 10 not_viewable "$window" || fail "the tasks window stayed on the screen on $name"
  ok "$name: Връщане към урока brings the lesson window back"
  wait_drawn "$id" || fail "the lesson window on $name is not drawn again"
  # The first plan row, then the picture box (their places in the design of the inner area,
  # under a menu bar of about 24 logical pixels, less where the window shrinks). The pointer
  # rests on the row first, so that only the click changes how the row is drawn: chosen.
  menu=$(awk -v s="$scale" 'BEGIN { printf "%d", 24 * s }')
  row_x=$((x + w * 2000 / 11880)) row_y=$((y + menu + (h - menu) * 1320 / 8190))
  xdotool mousemove "$row_x" "$row_y"
  wait_drawn || fail "the screen on $name does not settle"
  row_before=$(area "$row_x" "$row_y")
  xdotool click 1
  wait_for 10 area_changed_from "$row_x" "$row_y" "$row_before" ||
    fail "a click on the first plan point on $name did not draw it chosen"
  ok "$name: a click on the first plan point draws it chosen"
  # Point 1 shows its picture; a click on it opens the full-size viewer.
  xdotool mousemove $((x + w * 900 / 11880)) $((y + menu + (h - menu) * 3400 / 8190)) click 1
  wait_for 10 find_window "$viewer_title" ||
    fail "a click on the picture of point 1 on $name did not open it full size"
  ok "$name: a click on the picture opens it full size"
  wait_drawn "$window" || fail "the full-size picture on $name is not drawn"
  import -window root "$shots/screen-$name.png"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  end_window_manager
}
# The setup window on a screen of its own size, its four pages in turn (Ctrl+Tab).
setup_case() {
  local screen=$1 scale=$2 name=$3 page
  fresh_screen "$screen" "setup-$name"
  mkdir -p "$work/setup-$name"
  (cd "$work" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    "$build/tools/zorvik-setup/zorvik-setup" --window "$work/setup-$name") \
    >"$work/zorvik-setup-$name.log" 2>&1 &
  app_pid=$!
  wait_for 30 find_titled "Зорвик — настройка" ||
    fail "no setup window on $name: $(cat "$work/zorvik-setup-$name.log")"
  wait_for 15 viewable "$window_id" || fail "the setup window on $name is not mapped"
  xdotool windowfocus --sync "$window_id" 2>/dev/null || true
  wait_drawn || fail "the setup window on $name is not drawn"
  import -window root "$shots/setup-$name.png"
  for page in 2 3 4; do
    before=$(shown)
    xdotool key ctrl+Tab
    wait_for 10 changed_from "$before" || fail "Ctrl+Tab did not change the setup window's page on $name"
    wait_drawn || fail "page $page of the setup window on $name is not drawn"
    import -window root "$shots/setup-$name-page-$page.png"
  done
  ok "$name: Ctrl+Tab shows the setup window's pages 2 to 4 in turn"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  end_window_manager
}

screen_case 1024x768 1 1024x768
screen_case 1920x1080 2 1920x1080-scale-2
screen_case 1366x768 2 1366x768-scale-2
screen_case 1024x768 2 1024x768-scale-2
setup_case 1366x768 2 1366x768-scale-2
setup_case 1024x768 2 1024x768-scale-2

# What the programs reported as not shown whole in the windows opened later.
no_clipped_texts "$work"/zorvik-*.log
ok "every text shown whole in the lesson, tasks and setup windows"
echo "test-scaling: $passed checks passed"

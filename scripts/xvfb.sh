# Sourced by the window tests: starts Xvfb on a display it picks itself, checks the tools a test
# needs, waits with a bound, and ends a test's processes.
#   start_xvfb WORKDIR SCREEN    e.g. start_xvfb "$work" 1280x1024x24
# Sets DISPLAY and xvfb_pid; calls fail (defined by the caller) when Xvfb does not start.
# -noreset: the server stays up when its last client goes, so that a program started right
# after another ended (or after a helper that only sets a property) can connect.
start_xvfb() {
  local work=$1 screen=$2
  exec 5>"$work/display"
  Xvfb -displayfd 5 -screen 0 "$screen" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 5>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Skips the test (exit 77) when Xvfb is missing; fails when another tool it needs is missing.
#   require_tools xwininfo xprop ...
require_tools() {
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed"
    exit 77
  fi
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "FAIL: $tool is missing (scripts/bootstrap installs it)"
      exit 1
    fi
  done
}

# Polls a command every 0.1 s for at most $1 seconds.
wait_for() {
  local tries=$(($1 * 10))
  shift
  while [ "$tries" -gt 0 ]; do
    if "$@"; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# The end of a window test: kills the given processes that still run, ends Xvfb, waits for
# them all and removes the work folder $work.
#   end_processes "$app_pid" "$clip_pid"
end_processes() {
  local pid
  for pid in "$@"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  done
  if [ -n "${xvfb_pid:-}" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill -TERM "$xvfb_pid" 2>/dev/null || true
  fi
  wait 2>/dev/null || true
  rm -rf "$work"
}

# The frame of a test that drives the real programs under Xvfb: a work folder in $work, the
# processes it starts in $app_pid and $clip_pid (ended on exit with Xvfb), and fail(), which
# shows the program's log ($work/app.log) — unless the caller defined its own.
#   begin_xvfb_test
begin_xvfb_test() {
  work=$(mktemp -d)
  xvfb_pid=""
  app_pid=""
  clip_pid=""
  trap 'end_processes "$clip_pid" "$app_pid"' EXIT
}
if ! declare -F fail >/dev/null; then
  fail() {
    echo "FAIL: $*"
    [ -f "$work/app.log" ] && cat "$work/app.log"
    exit 1
  }
fi

# Whether the program started last ($app_pid) still runs; gone is the opposite.
app_alive() { [ -n "${app_pid:-}" ] && kill -0 "$app_pid" 2>/dev/null; }
gone() { ! app_alive; }

# Fails, with the program's exit status, when it has ended; $1 says after what.
require_alive() {
  if ! app_alive; then
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    fail "the program ended (status $status) after $1"
  fi
}

# While the program runs: sets window to the first shown window whose title matches the
# pattern ^$1 (xdotool).
window=""
find_window() {
  app_alive || return 1
  window=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n1)
  [ -n "$window" ]
}

# While the program runs: sets window_id to the first window whose title starts with the text
# $1, as the X server's window tree lists it (xwininfo).
window_id=""
find_titled() {
  app_alive || return 1
  window_id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1" | head -n1 | awk '{print $1}')
  [ -n "$window_id" ]
}

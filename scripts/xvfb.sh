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

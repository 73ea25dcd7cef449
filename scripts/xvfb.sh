# Sourced by the window tests: starts Xvfb on a display it picks itself.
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

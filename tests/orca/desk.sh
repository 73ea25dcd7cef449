# Sourced by the Orca tests: a private desk on which the Orca screen reader listens. An X server
# of its own, a session bus, the accessibility bus, openbox (without a window manager a new
# window gets no keyboard) and Orca, whose speech goes to its debug log only
# (orca-customizations.py skips the speech server), so no sound card is needed.
#
#   start_desk WORK        starts everything; fails when Orca does not come up after retries
#   heard                  what Orca has said so far, one utterance a line
#   expect_heard FROM SECONDS TEXT...
#                          waits at most SECONDS for an utterance after line FROM that holds
#                          every TEXT; sets heard_line to its line number, fails otherwise
#   stop_desk              ends what start_desk started
#   begin_orca_test TOOL...
#                          the frame of a test: skips (exit 77) when a tool of the desk or a
#                          TOOL is missing; sets work (a new folder) and app_pid (the program,
#                          ended on exit with the desk; ORCA_KEEP=DIR keeps Orca's log there)
# The caller defines fail MESSAGE.

desk_pids=()
orca_pid=""
desk_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

begin_orca_test() {
  local tool
  for tool in orca Xvfb openbox dbus-launch xdotool "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
  work=$(mktemp -d)
  app_pid=""
  trap desk_end_test EXIT
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
}

desk_end_test() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  stop_desk
  if [ -n "${ORCA_KEEP:-}" ]; then cp "$work"/orca.log "$ORCA_KEEP"/ 2>/dev/null; fi
  rm -rf "$work"
}

desk_start_orca() {
  : >"$ORCA_LOG"
  orca -u "$desk_work/prefs" --debug-file "$ORCA_LOG" >"$desk_work/orca.out" 2>&1 &
  orca_pid=$!
  local _
  for _ in $(seq 200); do
    grep -q "Screen reader on" "$ORCA_LOG" 2>/dev/null && return 0
    kill -0 "$orca_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

start_desk() {
  desk_work=$1
  mkdir -p "$desk_work"/home "$desk_work"/prefs "$desk_work"/xdg/config "$desk_work"/xdg/data \
    "$desk_work"/xdg/cache "$desk_work"/xdg/runtime
  chmod 700 "$desk_work"/xdg/runtime
  cp "$desk_here"/user-settings.conf "$desk_here"/orca-customizations.py "$desk_work"/prefs/
  export HOME="$desk_work"/home XDG_CONFIG_HOME="$desk_work"/xdg/config \
    XDG_DATA_HOME="$desk_work"/xdg/data XDG_CACHE_HOME="$desk_work"/xdg/cache \
    XDG_RUNTIME_DIR="$desk_work"/xdg/runtime
  export ORCA_LOG="$desk_work/orca.log"

  # Xvfb picks a free display itself.
  exec 5>"$desk_work/display"
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$desk_work/xvfb.log" 2>&1 &
  desk_pids+=($!)
  exec 5>&-
  local _
  for _ in $(seq 100); do
    [ -s "$desk_work/display" ] && break
    sleep 0.1
  done
  [ -s "$desk_work/display" ] || fail "Xvfb did not start: $(cat "$desk_work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$desk_work/display")"

  eval "$(dbus-launch --sh-syntax)"
  desk_pids+=("$DBUS_SESSION_BUS_PID")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$desk_work/bus.log" 2>&1 &
  desk_pids+=($!)
  openbox >"$desk_work/openbox.log" 2>&1 &
  desk_pids+=($!)

  # Orca is slow to start on a busy machine, and now and then does not come up at all.
  local try
  for try in 1 2 3; do
    desk_start_orca && return 0
    echo "Orca did not come up (try $try)"
    [ -n "$orca_pid" ] && kill -KILL "$orca_pid" 2>/dev/null
    wait "$orca_pid" 2>/dev/null
    orca_pid=""
  done
  fail "Orca did not start: $(tail -n 20 "$desk_work/orca.out")"
}

heard() {
  grep -a "SPEECH OUTPUT" "$ORCA_LOG" 2>/dev/null |
    sed -e "s/^.*SPEECH OUTPUT: *//" -e 's/ *{.*}$//' -e "s/^'//" -e "s/'$//"
}

expect_heard() {
  local from=$1 seconds=$2
  shift 2
  local tries=$((seconds * 10)) line
  while [ "$tries" -gt 0 ]; do
    line=$(heard | awk -v from="$from" 'NR > from { print NR "\t" $0 }' | {
      while IFS=$'\t' read -r n text; do
        ok=1
        for want in "$@"; do
          case "$text" in *"$want"*) ;; *) ok=0 ;; esac
        done
        if [ "$ok" = 1 ]; then
          echo "$n"
          break
        fi
      done
    })
    if [ -n "$line" ]; then
      heard_line=$line
      return 0
    fi
    sleep 0.1
    tries=$((tries - 1))
  done
  echo "Orca said (from line $((from + 1))):"
  heard | awk -v from="$from" 'NR > from { print NR ": " $0 }'
  fail "Orca did not say: $*"
}

stop_desk() {
  local pid
  for pid in "$orca_pid" "${desk_pids[@]}"; do
    [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null
  done
  for pid in "$orca_pid" "${desk_pids[@]}"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null
  done
  return 0
}

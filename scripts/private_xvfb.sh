# Sourced by scripts that run the real window on a display of their own.
# Needs $work (a scratch folder, removed on exit). Provides stop PID, the exit
# clean-up of $app_pid, $xvfb_pid and $work, and start_private_xvfb, which
# starts Xvfb on a free display and exports what Qt needs to use it.
# shellcheck shell=bash

xvfb_pid=""
app_pid=""

stop() {  # pid: TERM, then KILL if it lingers past 3 s
  local pid=$1 i
  kill "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 30; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

cleanup() {
  [ -n "$app_pid" ] && stop "$app_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# start_private_xvfb [WIDTHxHEIGHTxDEPTH]: the screen, 1024x768x24 unless
# given. Returns 1 when Xvfb did not start within 30 s; its messages are in
# $work/xvfb.log.
# -displayfd: Xvfb picks a free display number and writes it once it listens.
# -noreset: no server reset when the last client leaves, which would race the
# next program's connection.
start_private_xvfb() {
  local i
  Xvfb -displayfd 3 -noreset -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  for ((i = 0; i < 300; i++)); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_SCALE_FACTOR WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
}

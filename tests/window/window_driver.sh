# Sourced by the real-window tests: start the program, find its windows by
# title, type keys, take screenshots. Needs $work (a scratch folder) and
# $tovalin (the program); scripts/private_xvfb.sh provides the display.
# shellcheck shell=bash

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work/app.log" ]; then
    echo "--- program output" >&2
    cat "$work/app.log" >&2
  fi
  if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "--- Xvfb has ended" >&2
    cat "$work/xvfb.log" >&2
  fi
  exit 1
}

start_program() {  # working directory [command the program runs under, e.g. env ...]
  (cd "$1" && exec "${@:2}" "$tovalin") >"$work/app.log" 2>&1 &
  app_pid=$!
}

# Prints the id of the first mapped window whose title matches the regular
# expression; fails after `seconds`, or at once if the program has ended.
wait_window() {  # regex seconds
  local deadline=$((SECONDS + $2)) id
  while ((SECONDS < deadline)); do
    id=$(timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

visible_window() {  # regex: prints matching mapped windows, if any
  timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null
}

# Waits up to 10 s for the program to end and checks it ended with 0.
expect_clean_exit() {
  local i status
  for ((i = 0; i < 100; i++)); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after its window closed"
  wait "$app_pid"
  status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

press() {  # keys, to the focused window
  timeout 5 xdotool key --delay 50 "$@" || fail "xdotool key $*"
}

focus() {  # window
  timeout 5 xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
}

title_of() {  # window
  timeout 5 xdotool getwindowname "$1"
}

screenshot() {  # window file
  sleep 0.3  # let the last repaint reach the server
  timeout 10 import -window "$1" "$2" || fail "screenshot of $1 failed"
  echo "screenshot: $2"
}

# Waits until file differs from original; false after `seconds`.
wait_for_file_change() {  # file original seconds
  local deadline=$((SECONDS + $3))
  while ((SECONDS < deadline)); do
    cmp -s "$1" "$2" || return 0
    sleep 0.1
  done
  return 1
}

#!/bin/bash
# The real program on a private Xvfb display, driven with the keyboard the way
# a user drives it.
#
#   real_window_test.sh TOVALIN [ARTIFACT_DIR]
#
# 1. Two sites, INDEX=0: the window appears titled "Tovalin :<date> <time>";
#    Right switches to the Moon tab (the window icon changes), Tab then Down
#    chooses the second site; a screenshot goes to ARTIFACT_DIR; closing the
#    window ends the program with status 0 and INDEX=1 in Tovalin.ini.
# 2. No Tovalin_sun.ico and a Tovalin.ini that cannot be written (a folder):
#    the error box comes before the window, and after the window is closed a
#    second error box comes on its own; the program still ends with 0.
#
# Plain Xvfb has no window manager, so windows are closed with the
# WM_DELETE_WINDOW message a window manager would send (close_window.py).
# Every wait is bounded, and every process started here is ended on exit.

set -u

if [ $# -lt 1 ]; then
  echo "usage: $0 TOVALIN [ARTIFACT_DIR]" >&2
  exit 2
fi
tovalin=$(realpath "$1")
artifacts=$(realpath -m "${2:-$PWD/artifacts}")
here=$(cd "$(dirname "$0")" && pwd)
assets="$here/../../assets"
close_window="$here/close_window.py"

work=$(mktemp -d "${TMPDIR:-/tmp}/tovalin-window.XXXXXX")
# shellcheck source=scripts/private_xvfb.sh
source "$here/../../scripts/private_xvfb.sh"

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

# ---------------------------------------------------------------- display
mkdir -p "$artifacts" || fail "cannot create $artifacts"
start_private_xvfb || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# ---------------------------------------------------------------- helpers
start_program() {  # working directory
  (cd "$1" && exec "$tovalin") >"$work/app.log" 2>&1 &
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

icon_of() {  # window: a digest of the icon the window shows
  timeout 5 xprop -id "$1" _NET_WM_ICON | md5sum
}

press() {  # keys, to the focused window
  timeout 5 xdotool key --delay 50 "$@" || fail "xdotool key $*"
}

focus() {  # window
  timeout 5 xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
}

screenshot() {  # window file
  sleep 0.3  # let the last repaint reach the server
  timeout 10 import -window "$1" "$2" || fail "screenshot of $1 failed"
  echo "screenshot: $2"
}

# ---------------------------------------------------------------- 1. a normal run
run1="$work/run1"
mkdir "$run1"
cp "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$run1/" || fail "icons missing in $assets"
printf '[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[東京]\nIDO=35.6895\nKEIDO=139.6917\n[SYSTEM]\nINDEX=0\n' \
  >"$run1/Tovalin.ini"

start_program "$run1"
window=$(wait_window '^Tovalin :' 20) || fail "no window titled 'Tovalin :' within 20 s"
title=$(timeout 5 xdotool getwindowname "$window")
[[ "$title" =~ ^Tovalin\ :[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] ||
  fail "unexpected title '$title'"
echo "window $window: $title"

sun_icon=$(icon_of "$window")
focus "$window"
press Right  # the tab strip has the focus first
changed=""
for ((i = 0; i < 50; i++)); do
  [ "$(icon_of "$window")" != "$sun_icon" ] && changed=yes && break
  sleep 0.1
done
[ -n "$changed" ] || fail "the Moon tab did not load its icon"

press Tab Down  # to the site selector, then its second site
screenshot "$window" "$artifacts/tovalin-window.png"

python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
grep -qx 'INDEX=1' "$run1/Tovalin.ini" ||
  fail "Tovalin.ini does not hold INDEX=1: $(cat "$run1/Tovalin.ini")"
echo "run 1: INDEX=1 written, exit status 0"

# ---------------------------------------------------------------- 2. errors
run2="$work/run2"
mkdir -p "$run2/Tovalin.ini"  # readable as an empty file, never writable
cp "$assets/Tovalin_moon.ico" "$run2/"

start_program "$run2"
box=$(wait_window '^Tovalin$' 20) || fail "no error box for the missing sun icon"
[ -z "$(visible_window '^Tovalin :')" ] || fail "the window showed before the start-up error box"
screenshot "$box" "$artifacts/tovalin-error.png"
focus "$box"
press Return
window=$(wait_window '^Tovalin :' 20) || fail "no window after the start-up error box"

python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
box=$(wait_window '^Tovalin$' 20) || fail "no error box for the unwritable Tovalin.ini"
[ -z "$(visible_window '^Tovalin :')" ] || fail "the window was still shown with the closing error"
focus "$box"
press Return
expect_clean_exit
echo "run 2: two error boxes, exit status 0"
echo "PASS"

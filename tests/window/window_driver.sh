# Sourced by the real-window tests: start a private display and the program,
# find its windows by title, type keys, wait for what they do, take
# screenshots.
#
# Every wait is for a state (a window mapped or gone, a file written or
# read, a title changed), bounded by $patience; none is a fixed sleep. X
# hands a program its events in the order they were sent, so keys followed
# by a window's close (close_window.py) need no wait between them; what X
# does not order, such as a signal, waits for keys_handled.
# shellcheck shell=bash

# Seconds any one wait may take: far beyond a slow, loaded machine under a
# sanitizer, and only reached when something is wrong.
patience=30

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck disable=SC2034  # for the tests that source this
assets="$here/../../assets"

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

# The prologue of every test: its arguments, a scratch folder $work removed
# on exit, and a private Xvfb screen. Sets $tovalin and, when the usage has
# an ARTIFACT_DIR, $artifacts (the folder given, else ./artifacts).
start_window_test() {  # name screen usage arguments...
  local name=$1 screen=$2 usage=$3 required
  shift 3
  required=$(wc -w <<<"${usage//\[*\]/}")
  if [ $# -lt "$required" ]; then
    echo "usage: $0 $usage" >&2
    exit 2
  fi
  tovalin=$(realpath "$1")
  work=$(mktemp -d "${TMPDIR:-/tmp}/tovalin-$name.XXXXXX")
  # shellcheck source=scripts/private_xvfb.sh
  source "$here/../../scripts/private_xvfb.sh"
  if [[ "$usage" == *ARTIFACT_DIR* ]]; then
    artifacts=$(realpath -m "${2:-$PWD/artifacts}")
    mkdir -p "$artifacts" || fail "cannot create $artifacts"
  fi
  start_private_xvfb "$screen" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
}

start_program() {  # working directory [command the program runs under, e.g. env ...]
  (cd "$1" && exec "${@:2}" "$tovalin") >"$work/app.log" 2>&1 &
  app_pid=$!
}

# Runs the command every 0.1 s until it succeeds; false after `seconds`.
wait_until() {  # seconds command...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

visible_window() {  # regex: prints matching mapped windows, if any
  timeout "$patience" xdotool search --onlyvisible --name "$1" 2>/dev/null
}

# Prints the first of them; false while there is none and the program runs.
first_visible_window() {  # regex
  local id
  id=$(visible_window "$1" | head -n1)
  [ -n "$id" ] && echo "$id" && return 0
  ! kill -0 "$app_pid" 2>/dev/null
}

# Prints the id of the first mapped window whose title matches the regular
# expression; false after `seconds` (default $patience), or at once if the
# program has ended.
wait_window() {  # regex [seconds]
  local id
  id=$(wait_until "${2:-$patience}" first_visible_window "$1") && [ -n "$id" ] && echo "$id"
}

shown() {  # regex window: whether that window is mapped
  visible_window "$1" | grep -qx "$2"
}

not_shown() {  # regex window
  ! shown "$@"
}

# Waits until the window is no longer mapped; false after $patience.
wait_gone() {  # regex window
  wait_until "$patience" not_shown "$@"
}

# The program's open menus and drop-down lists: its mapped windows that no
# window manager would manage (override-redirect), as Qt makes its popups.
popups() {
  local w
  for w in $(timeout "$patience" xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    timeout "$patience" xwininfo -id "$w" 2>/dev/null |
      grep -q 'Override Redirect State: yes' && echo "$w"
  done
}

first_popup() {
  local id
  id=$(popups | head -n1)
  [ -n "$id" ] && echo "$id"
}

popup_closed() {  # popup
  ! popups | grep -qx "$1"
}

# Prints the id of the menu or list a key or click opened, once it is
# mapped (its keys may follow at once); false after $patience.
wait_popup() {
  wait_until "$patience" first_popup
}

wait_popup_closed() {  # popup
  wait_until "$patience" popup_closed "$1"
}

# Returns once the program has handled every key sent to it so far: X
# delivers its events in order, so the context menu that Shift+F10 opens
# shows only after them. Esc closes the menu again.
keys_handled() {  # what
  local menu
  press shift+F10
  menu=$(wait_popup) || fail "$1: no menu opened"
  press Escape
  wait_popup_closed "$menu" || fail "$1: the menu stayed open"
}

program_ended() {
  ! kill -0 "$app_pid" 2>/dev/null
}

# Waits up to $patience for the program to end and checks it ended with 0.
expect_clean_exit() {
  wait_until "$patience" program_ended || fail "the program did not end after its window closed"
  local status
  wait "$app_pid"
  status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

press() {  # keys, to the focused window or the open menu
  timeout "$patience" xdotool key --delay 50 "$@" || fail "xdotool key $*"
}

type_text() {  # text, to the focused window
  timeout "$patience" xdotool type --delay 50 "$1" || fail "xdotool type $1"
}

# Gives the window the keyboard focus and checks that it has it, so the
# keys that follow reach it.
focus() {  # window
  timeout "$patience" xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
  [ "$(timeout "$patience" xdotool getwindowfocus -f)" = "$1" ] ||
    fail "window $1 does not have the focus"
}

title_of() {  # window
  timeout "$patience" xdotool getwindowname "$1"
}

title_is_not() {  # window title
  [ "$(title_of "$1")" != "$2" ]
}

# Fails unless the window's title (its clock) changes within $patience.
expect_ticking() {  # window what
  local before
  before=$(title_of "$1")
  wait_until "$patience" title_is_not "$1" "$before" ||
    fail "$2: the title stayed '$before' for $patience s"
}

pixels_of() {  # window: a digest of what it shows
  timeout "$patience" import -window "$1" rgba:- 2>/dev/null | md5sum
}

# Takes the screenshot once the window shows something other than `before`
# (a digest from pixels_of taken before the last key) and two grabs in a
# row agree: it has finished painting. A screenshot is no check: after
# $patience it is taken as it is.
screenshot() {  # window file [before]
  local previous="" now deadline=$((SECONDS + patience))
  now=$(pixels_of "$1")
  while { [ "$now" = "${3:-}" ] || [ "$now" != "$previous" ]; } && ((SECONDS < deadline)); do
    previous=$now
    now=$(pixels_of "$1")
  done
  timeout "$patience" import -window "$1" "$2" || fail "screenshot of $1 failed"
  echo "screenshot: $2"
}

differs() {  # file original: true once file exists and is not original
  [ -e "$1" ] && ! cmp -s "$1" "$2"
}

# Waits until file exists and differs from original; false after $patience.
wait_for_file_change() {  # file original
  wait_until "$patience" differs "$1" "$2"
}

has_line() {  # file line
  grep -qxF "$2" "$1" 2>/dev/null
}

# Waits until the file holds the whole line; false after $patience.
wait_for_line() {  # file line
  wait_until "$patience" has_line "$1" "$2"
}

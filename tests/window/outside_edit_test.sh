#!/bin/bash
# The real program follows edits of its sites file made by tovalin-cli while
# its window is open, on a private Xvfb display.
#
#   outside_edit_test.sh TOVALIN TOVALIN_CLI
#
# The sites 札幌, 東京, 名古屋 with the window on 東京:
# 1. `sites remove 札幌`, and the window closed at once: the file is as the
#    tool left it (INDEX=0, 東京), not INDEX=1 (名古屋).
# 2. The next start, on 東京: `sites add X --before 東京`, closed at once:
#    the file as the tool left it (INDEX=1, 東京), not INDEX=0 (X).
# 3. The next start, on 東京: `sites add Y --before 東京`; once the window
#    has read the file afresh (read_after.py), Up chooses the site before
#    東京 in its list, Y (INDEX=1); a list not read afresh would give X.
#
# Plain Xvfb has no window manager, so the window is closed with the
# WM_DELETE_WINDOW message a window manager would send (close_window.py).

set -u

# shellcheck source=tests/window/window_driver.sh
source "$(dirname "$0")/window_driver.sh"
start_window_test outside-edit 1024x768x24 "TOVALIN TOVALIN_CLI" "$@"
cli=$(realpath "$2")

dir="$work/sites"
mkdir "$dir"
cp "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$dir/" || fail "icons missing in $assets"
ini="$dir/Tovalin.ini"
printf '[札幌]\nIDO=43.0621\nKEIDO=141.3544\n[東京]\nIDO=35.6895\nKEIDO=139.6917\n[名古屋]\nIDO=35.1815\nKEIDO=136.9066\n[SYSTEM]\nINDEX=1\n' >"$ini"

sites() {  # tovalin-cli sites ARGS on the run's file
  "$cli" sites "$@" --ini "$ini" >>"$work/cli.log" 2>&1 || fail "tovalin-cli sites $*: $(cat "$work/cli.log")"
}

# Starts the program on the file and waits for its window.
open_window() {
  start_program "$dir" env LC_ALL=C.UTF-8
  window=$(wait_window '^Tovalin :') || fail "no window within $patience s"
}

close_window() {
  python3 "$here/close_window.py" "$window" || fail "cannot send WM_DELETE_WINDOW"
  expect_clean_exit
}

# Fails unless the file is byte for byte what the tool left.
expect_tools_file() {  # what
  cmp -s "$ini" "$work/tool.ini" || fail "$1: the file is not as tovalin-cli left it:
$(diff "$work/tool.ini" "$ini")"
}

open_window
sites remove 札幌
cp "$ini" "$work/tool.ini"
close_window
expect_tools_file "remove 札幌"
grep -qx 'INDEX=0' "$ini" || fail "remove 札幌: the tool did not keep 東京: $(cat "$ini")"
echo "1: closing after 'sites remove 札幌' kept 東京 (INDEX=0)"

open_window
sites add X --lat 35 --lon 139 --before 東京
cp "$ini" "$work/tool.ini"
close_window
expect_tools_file "add X --before 東京"
grep -qx 'INDEX=1' "$ini" || fail "add X: the tool did not keep 東京: $(cat "$ini")"
echo "2: the next start opened 東京; closing after 'sites add X --before 東京' kept it (INDEX=1)"

open_window
# Stopped while the tool edits, the window is the only reader of the file
# once it goes on.
kill -STOP "$app_pid"
sites add Y --lat 35 --lon 139 --before 東京
python3 "$here/read_after.py" "$ini" "$patience" kill -CONT "$app_pid" ||
  fail "the window did not read the file after 'sites add Y'"
focus "$window"
press Tab Up  # from the tab strip to the site selector, then the site before 東京
close_window
grep -qx 'INDEX=1' "$ini" || fail "Up after 'sites add Y' did not choose Y: $(grep INDEX "$ini")"
echo "PASS: the window keeps its site by name and follows the tool's edits"

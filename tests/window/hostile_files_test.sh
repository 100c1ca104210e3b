#!/bin/bash
# The real program with hostile files around it, on a private Xvfb display.
#
#   hostile_files_test.sh TOVALIN TOVALIN_CLI
#
# 1. A FIFO as the settings file Tovalin.conf: the window opens, one notice
#    on standard error, the title keeps ticking, and SIGTERM ends the
#    program with status 0 and INDEX written; the FIFO stays a FIFO.
# 2. A FIFO as almanac.conf with --almanac: the almanac opens, the clock
#    ticks, one notice, SIGTERM ends it.
# 3. No Tovalin.ini at start, and one moved away while the window runs:
#    closing writes none.
# 4. A busy folder: another file beside Tovalin.ini replaced every 20 ms.
#    `sites select C; sites remove A` made while the window is stopped; once
#    it goes on it reads the file (read_after.py) and follows it onto C, so
#    Up chooses B (INDEX=0). A watcher starved by the busy folder would
#    never read it.
#
# Plain Xvfb has no window manager, so windows are closed with the
# WM_DELETE_WINDOW message a window manager would send (close_window.py).

set -u

# shellcheck source=tests/window/window_driver.sh
source "$(dirname "$0")/window_driver.sh"
start_window_test hostile-files 1600x1000x24 "TOVALIN TOVALIN_CLI" "$@"
cli=$(realpath "$2")
close_window="$here/close_window.py"

new_run() {  # name: a folder with the icons and three sites, on A
  local dir="$work/$1"
  mkdir -p "$dir" "$work/$1-config/Tovalin"
  cp "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$dir/" || fail "icons missing in $assets"
  printf '[A]\nIDO=35\nKEIDO=135\n[B]\nIDO=36\nKEIDO=136\n[C]\nIDO=37\nKEIDO=137\n[SYSTEM]\nINDEX=0\n' \
    >"$dir/Tovalin.ini"
  echo "$dir"
}

notices() {  # the program's notices of a settings file
  grep -c 'the settings keep their defaults and are not saved' "$work/app.log"
}

# ---------------------------------------------------------------- 1. FIFO Tovalin.conf
dir=$(new_run fifo-conf)
mkfifo "$dir-config/Tovalin/Tovalin.conf"
start_program "$dir" env XDG_CONFIG_HOME="$dir-config" LC_ALL=C.UTF-8
window=$(wait_window '^Tovalin :') || fail "Tovalin.conf FIFO: no window within $patience s"
expect_ticking "$window" "Tovalin.conf FIFO"
focus "$window"
press Tab Down
keys_handled "Tovalin.conf FIFO"
kill -TERM "$app_pid"
expect_clean_exit
[ "$(notices)" -eq 1 ] || fail "Tovalin.conf FIFO: not one notice: $(cat "$work/app.log")"
[ -p "$dir-config/Tovalin/Tovalin.conf" ] || fail "Tovalin.conf FIFO: it was replaced"
grep -qx 'INDEX=1' "$dir/Tovalin.ini" || fail "Tovalin.conf FIFO: no INDEX=1: $(cat "$dir/Tovalin.ini")"
echo "1: a FIFO as Tovalin.conf: the window ticks, one notice, SIGTERM ends it"

# ---------------------------------------------------------------- 2. FIFO almanac.conf
dir=$(new_run fifo-almanac)
mkfifo "$dir-config/Tovalin/almanac.conf"
(cd "$dir" && exec env XDG_CONFIG_HOME="$dir-config" LC_ALL=C.UTF-8 "$tovalin" --almanac) \
  >"$work/app.log" 2>&1 &
app_pid=$!
almanac=$(wait_window '^暦 — ') || fail "almanac.conf FIFO: the almanac did not open"
window=$(wait_window '^Tovalin :') || fail "almanac.conf FIFO: no main window"
expect_ticking "$window" "almanac.conf FIFO"
kill -TERM "$app_pid"
wait_gone '^暦 — ' "$almanac" || fail "almanac.conf FIFO: SIGTERM left the almanac open"
wait_until "$patience" program_ended || fail "almanac.conf FIFO: SIGTERM did not end the program"
app_pid=""
[ "$(notices)" -eq 1 ] || fail "almanac.conf FIFO: not one notice: $(cat "$work/app.log")"
[ -p "$dir-config/Tovalin/almanac.conf" ] || fail "almanac.conf FIFO: it was replaced"
echo "2: a FIFO as almanac.conf: the almanac opens, the clock ticks, SIGTERM ends it"

# ---------------------------------------------------------------- 3. no sites file at exit
dir=$(new_run missing-at-start)
rm "$dir/Tovalin.ini"
start_program "$dir" env XDG_CONFIG_HOME="$dir-config" LC_ALL=C.UTF-8
window=$(wait_window '^Tovalin :') || fail "missing at start: no window within $patience s"
python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
[ -z "$(ls -A "$dir" | grep -i tovalin.ini)" ] || fail "missing at start: closing made $(ls -A "$dir")"

dir=$(new_run moved-away)
cp "$dir/Tovalin.ini" "$work/moved-original.ini"
start_program "$dir" env XDG_CONFIG_HOME="$dir-config" LC_ALL=C.UTF-8
window=$(wait_window '^Tovalin :') || fail "moved away: no window within $patience s"
mv "$dir/Tovalin.ini" "$work/moved.ini"
python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
[ ! -e "$dir/Tovalin.ini" ] || fail "moved away: closing made a new Tovalin.ini: $(cat "$dir/Tovalin.ini")"
cmp -s "$work/moved.ini" "$work/moved-original.ini" || fail "moved away: the moved file changed"
echo "3: no sites file at exit, none written"

# ---------------------------------------------------------------- 4. a busy folder
dir=$(new_run busy)
ini="$dir/Tovalin.ini"
# Another program's file, replaced every 20 ms until stopped, or until this
# script or its folder is gone (the driver's exit removes the folder).
# In Python: a shell loop forks mv each time, and under load its changes
# come too far apart to show a watcher put off by each of them.
touch "$work/busy"
python3 - "$work/busy" "$dir" $$ >/dev/null 2>&1 <<'BUSY' &
import os, sys, time
flag, folder, parent = sys.argv[1], sys.argv[2], int(sys.argv[3])
while os.path.exists(flag) and os.path.exists(f"/proc/{parent}"):
    with open(os.path.join(folder, ".other.tmp"), "w") as f:
        f.write(str(time.time()))
    os.replace(os.path.join(folder, ".other.tmp"), os.path.join(folder, "other.txt"))
    time.sleep(0.02)
BUSY
start_program "$dir" env XDG_CONFIG_HOME="$dir-config" LC_ALL=C.UTF-8
window=$(wait_window '^Tovalin :') || fail "busy folder: no window within $patience s"
# Stopped while the tool edits, the window is the only reader of the file
# once it goes on.
kill -STOP "$app_pid"
for edit in "select C" "remove A"; do
  # shellcheck disable=SC2086  # two words each
  "$cli" sites $edit --ini "$ini" >>"$work/cli.log" 2>&1 || fail "sites $edit: $(cat "$work/cli.log")"
done
python3 "$here/read_after.py" "$ini" "$patience" kill -CONT "$app_pid" ||
  fail "busy folder: the window did not read the file within $patience s"
focus "$window"
press Tab Up  # from the tab strip to the site selector, then the site before C
python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
rm "$work/busy"
grep -qx 'INDEX=0' "$ini" || fail "busy folder: Up did not choose B after C: $(cat "$ini")"
grep -q '^\[A\]' "$ini" && fail "busy folder: A came back: $(cat "$ini")"
echo "PASS: FIFO settings, no sites file at exit and a busy folder"

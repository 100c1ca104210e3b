#!/bin/bash
# Start-up time, memory and idle CPU of the real window, on a private Xvfb.
#
#   scripts/bench_startup.sh [TOVALIN] [SECONDS]
#
# TOVALIN defaults to build/tovalin, SECONDS (the ticking period) to 60.
# Prints these figures:
#   startup_ms  process start to the window's first exposure, the median of
#               five starts (the program reports the moment itself when
#               TOVALIN_REPORT_SHOWN=1; the start is taken just before exec)
#   rss_mb      resident memory (VmRSS) after SECONDS of running
#   cpu_percent utime+stime over SECONDS of ticking, as a share of one core
# The run left ticking first opens the almanac window (Shift+F10, 暦…, with
# xdotool) and closes it (Esc): rss_mb and cpu_percent are those of the
# window afterwards; rss_before_almanac_mb is the memory before it opened.
# Targets: startup_ms < 300, rss_mb < 60, cpu_percent < 0.2.

set -u

root=$(cd "$(dirname "$0")/.." && pwd)
tovalin=$(realpath "${1:-$root/build/tovalin}")
seconds=${2:-60}
[ -x "$tovalin" ] || {
  echo "no program at $tovalin (build it first)" >&2
  exit 2
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tovalin-bench.XXXXXX")
# shellcheck source=scripts/private_xvfb.sh
source "$(dirname "$0")/private_xvfb.sh"

die() {
  echo "bench_startup: $*" >&2
  exit 1
}

command -v xdotool >/dev/null || die "xdotool is needed to open the almanac window"
start_private_xvfb || die "Xvfb did not start"
export TOVALIN_REPORT_SHOWN=1

cp "$root/assets/Tovalin_sun.ico" "$root/assets/Tovalin_moon.ico" "$work/" || die "icons missing"
printf '[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[東京]\nIDO=35.6895\nKEIDO=139.6917\n[SYSTEM]\nINDEX=0\n' \
  >"$work/Tovalin.ini"

us_of() {  # $EPOCHREALTIME ("s.micro") -> microseconds
  local s=${1%.*} f=${1#*.}
  echo $((s * 1000000 + 10#$f))
}

# Starts the program; sets app_pid and start_us.
start_program() {
  (
    echo "$EPOCHREALTIME" >"$work/start"
    cd "$work" && exec "$tovalin"
  ) >"$work/out" 2>"$work/err" &
  app_pid=$!
}

# Waits (at most 20 s) for the first-exposure report; prints the start-up ms.
startup_ms() {
  local shown="" i start_us
  for ((i = 0; i < 200; i++)); do
    shown=$(sed -n 's/^shown_unix_us=//p' "$work/out")
    [ -n "$shown" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$shown" ] || die "the window was not shown within 20 s: $(cat "$work/err")"
  start_us=$(us_of "$(cat "$work/start")")
  echo $(((shown - start_us + 500) / 1000))
}

rss_mb() {  # pid: VmRSS in MB
  awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}

visible() {  # title regex: the first mapped window with such a title, if any
  timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1
}

# Opens the almanac window from the main window's context menu and closes it.
open_and_close_almanac() {
  local window almanac="" i
  window=$(visible '^Tovalin :')
  [ -n "$window" ] || die "no main window to open the almanac from"
  timeout 5 xdotool windowfocus --sync "$window" || die "cannot focus the main window"
  timeout 5 xdotool key --delay 50 shift+F10
  sleep 0.5  # the menu opens on the key press
  timeout 5 xdotool key --delay 50 Down Return
  for ((i = 0; i < 200; i++)); do
    almanac=$(visible '^暦 — ')
    [ -n "$almanac" ] && break
    sleep 0.1
  done
  [ -n "$almanac" ] || die "the almanac window did not open"
  sleep 1  # its month computed and painted
  timeout 5 xdotool windowfocus --sync "$almanac" || die "cannot focus the almanac window"
  timeout 5 xdotool key Escape
  for ((i = 0; i < 100; i++)); do
    [ -z "$(visible '^暦 — ')" ] && return 0
    sleep 0.1
  done
  die "the almanac window did not close"
}

cpu_ticks() {  # pid: utime + stime, in clock ticks
  local stat
  stat=$(cat "/proc/$1/stat") || die "process $1 is gone"
  stat=${stat##*) }  # fields from the third on; the name may hold blanks
  read -r -a fields <<<"$stat"
  echo $((fields[11] + fields[12]))  # fields 14 and 15 of the line
}

# Start-up: five starts, median.
times=()
for run in 1 2 3 4 5; do
  start_program
  times+=("$(startup_ms)")
  stop "$app_pid"
  app_pid=""
done
startup=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)

# Memory and CPU: one run left ticking, after the almanac was opened and
# closed.
start_program
startup_ms >/dev/null
sleep 1  # past the first paint and the font loading
rss_before=$(rss_mb "$app_pid")
open_and_close_almanac
sleep 1
ticks_before=$(cpu_ticks "$app_pid")
t_before=$(us_of "$EPOCHREALTIME")
sleep "$seconds"
ticks_after=$(cpu_ticks "$app_pid")
t_after=$(us_of "$EPOCHREALTIME")
rss=$(rss_mb "$app_pid")

hz=$(getconf CLK_TCK)
cpu=$(awk -v t=$((ticks_after - ticks_before)) -v hz="$hz" -v us=$((t_after - t_before)) \
  'BEGIN { printf "%.3f", t / hz / (us / 1e6) * 100 }')

echo "startup_ms=$startup (runs: ${times[*]})"
echo "rss_mb=$rss (rss_before_almanac_mb=$rss_before)"
echo "cpu_percent=$cpu (over ${seconds} s, $((ticks_after - ticks_before)) ticks of 1/${hz} s)"

#!/bin/bash
# Idle CPU and memory of the real window with its tray icon, on a private
# Xvfb with trayer as the system tray.
#
#   scripts/bench_tray.sh [TOVALIN] [SECONDS]
#
# TOVALIN defaults to build/tovalin, SECONDS to 60. Prints:
#   tray_docked  yes when the icon's window was embedded in the tray
#   rss_mb       resident memory (VmRSS) after SECONDS of running
#   cpu_percent  utime+stime over SECONDS of running (the window ticking each
#                second, the tray's tooltip each minute), as a share of a core
# Targets: rss_mb < 60, cpu_percent < 0.2.

set -u

root=$(cd "$(dirname "$0")/.." && pwd)
tovalin=$(realpath "${1:-$root/build/tovalin}")
seconds=${2:-60}
[ -x "$tovalin" ] || {
  echo "no program at $tovalin (build it first)" >&2
  exit 2
}
command -v trayer >/dev/null || {
  echo "bench_tray: trayer is needed (apt-get install trayer)" >&2
  exit 2
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tovalin-bench-tray.XXXXXX")
# shellcheck source=scripts/private_xvfb.sh
source "$(dirname "$0")/private_xvfb.sh"

die() {
  echo "bench_tray: $*" >&2
  exit 1
}

tray_pid=""
stop_tray() { [ -n "$tray_pid" ] && stop "$tray_pid"; }
trap 'stop_tray; cleanup' EXIT

start_private_xvfb || die "Xvfb did not start"
cp "$root/assets/Tovalin_sun.ico" "$root/assets/Tovalin_moon.ico" "$work/" || die "icons missing"
printf '[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[SYSTEM]\nINDEX=0\n' >"$work/Tovalin.ini"

trayer --edge top --align right --widthtype request --height 24 >"$work/trayer.log" 2>&1 &
tray_pid=$!
sleep 1
# No session bus: Qt docks the icon with XEmbed into trayer.
(cd "$work" && exec env -u DBUS_SESSION_BUS_ADDRESS "$tovalin") >"$work/out" 2>&1 &
app_pid=$!
sleep 3
kill -0 "$app_pid" 2>/dev/null || die "the program ended: $(cat "$work/out")"

docked=no
tray_window=$(xdotool search --pid "$tray_pid" 2>/dev/null | head -n1)
if [ -n "$tray_window" ] && xwininfo -children -id "$tray_window" 2>/dev/null | grep -q child; then
  docked=yes
fi

cpu_ticks() {  # pid: utime + stime, in clock ticks
  local stat
  stat=$(cat "/proc/$1/stat") || die "process $1 is gone"
  stat=${stat##*) }
  read -r -a fields <<<"$stat"
  echo $((fields[11] + fields[12]))
}

before=$(cpu_ticks "$app_pid")
start=$EPOCHREALTIME
sleep "$seconds"
after=$(cpu_ticks "$app_pid")
end=$EPOCHREALTIME
hz=$(getconf CLK_TCK)
echo "tray_docked=$docked"
awk '/^VmRSS:/ { printf "rss_mb=%.1f\n", $2 / 1024 }' "/proc/$app_pid/status"
awk -v t="$((after - before))" -v hz="$hz" -v a="$start" -v b="$end" \
  'BEGIN { printf "cpu_percent=%.3f\n", 100 * t / hz / (b - a) }'

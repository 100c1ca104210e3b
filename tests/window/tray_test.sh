#!/bin/bash
# The ways into the almanac in the real program on a private Xvfb display.
#
#   tray_test.sh TOVALIN [ARTIFACT_DIR]
#
# 1. `tovalin --almanac --site 東京` opens the almanac window on 東京 over
#    the clock window; Esc closes it, the window stays; Ctrl+K (keyboard
#    only) opens it again; Ctrl+Q ends the program cleanly.
# 2. With trayer as the system tray, the program's icon is docked in it; a
#    right click on the icon opens its menu and the keyboard (Down, Return)
#    takes its first item, 暦…, which opens the almanac. A screenshot of the
#    open menu goes to ARTIFACT_DIR/tovalin-tray-menu.png. Without trayer
#    this part is reported as skipped and the test fails, as a promised check
#    that cannot run.

set -u

if [ $# -lt 1 ]; then
  echo "usage: $0 TOVALIN [ARTIFACT_DIR]" >&2
  exit 2
fi
tovalin=$(realpath "$1")
artifacts=$(realpath -m "${2:-$PWD/artifacts}")
here=$(cd "$(dirname "$0")" && pwd)
assets="$here/../../assets"

work=$(mktemp -d "${TMPDIR:-/tmp}/tovalin-tray.XXXXXX")
# shellcheck source=scripts/private_xvfb.sh
source "$here/../../scripts/private_xvfb.sh"
# shellcheck source=tests/window/window_driver.sh
source "$here/window_driver.sh"

tray_pid=""
trap '[ -n "$tray_pid" ] && stop "$tray_pid"; cleanup' EXIT

mkdir -p "$artifacts" || fail "cannot create $artifacts"
start_private_xvfb 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

dir="$work/run"
mkdir "$dir"
cp "$assets/Tovalin.ini" "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$dir/" ||
  fail "samples missing in $assets"

wait_gone() {  # regex window seconds
  local deadline=$((SECONDS + $3))
  while ((SECONDS < deadline)); do
    visible_window "$1" | grep -qx "$2" || return 0
    sleep 0.1
  done
  return 1
}

# No session bus: Qt docks its tray icon by XEmbed, and nothing else answers.
run=(env -u DBUS_SESSION_BUS_ADDRESS LC_ALL=ja_JP.UTF-8 LANGUAGE=)

start_with() {  # arguments of the program
  (cd "$dir" && exec "${run[@]}" "$tovalin" "$@") >"$work/app.log" 2>&1 &
  app_pid=$!
}

# 1. --almanac --site, Esc, Ctrl+K, Ctrl+Q: the keyboard alone.
start_with --almanac --site 東京
window=$(wait_window '^Tovalin :' 20) || fail "no window within 20 s"
almanac=$(wait_window '^暦 — ' 30) || fail "--almanac did not open the almanac"
title=$(title_of "$almanac")
[[ "$title" == *東京* ]] || fail "the almanac is not on 東京: $title"
focus "$almanac"
press Escape
wait_gone '^暦 — ' "$almanac" 10 || fail "Esc did not close the almanac"
visible_window '^Tovalin :' | grep -qx "$window" || fail "the clock window went with the almanac"
focus "$window"
press ctrl+k
almanac=$(wait_window '^暦 — ' 30) || fail "Ctrl+K did not open the almanac"
focus "$window"
press ctrl+q
expect_clean_exit
grep -q '^INDEX=' "$dir/Tovalin.ini" || fail "Ctrl+Q did not write the site as an exit does"
echo "ok: --almanac --site 東京, Esc, Ctrl+K, Ctrl+Q"

# 2. The tray icon and its menu.
if ! command -v trayer >/dev/null; then
  source "$(dirname "$0")/../support/cannot_run.sh"
  cannot_run "trayer is not installed: the tray icon was not checked"
fi
trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
  >"$work/trayer.log" 2>&1 &
tray_pid=$!
sleep 1
start_with
window=$(wait_window '^Tovalin :' 20) || fail "no window within 20 s"
icon=""
for ((i = 0; i < 100; i++)); do
  # The icon's window, reparented into the tray: a child of trayer's windows
  # that belongs to the program.
  for w in $(timeout 5 xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$w" = "$window" ] && continue
    size=$(timeout 5 xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')
    width=${size%x*}
    if [ -n "$width" ] && ((width <= 64)); then
      icon=$w
      break 2
    fi
  done
  sleep 0.1
done
[ -n "$icon" ] || fail "no tray icon was docked in trayer"
timeout 5 xdotool mousemove --window "$icon" 8 8 click 3 || fail "cannot click the tray icon"
sleep 0.7
timeout 10 import -window root "$artifacts/tovalin-tray-menu.png" ||
  fail "screenshot of the tray menu failed"
echo "screenshot: $artifacts/tovalin-tray-menu.png"
press Down Return
wait_window '^暦 — ' 30 >/dev/null || fail "the tray menu's 暦… did not open the almanac"
python3 "$here/close_window.py" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
echo "PASS: --almanac and Ctrl+K open the almanac; the tray icon docks and its menu opens it"

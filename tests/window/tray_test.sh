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
#    open menu goes to ARTIFACT_DIR/tovalin-tray-menu.png. Before that, the
#    icon's tooltip names the window's site (札幌, INDEX=0) and, once Tab
#    Down in the window chooses 仙台, names 仙台: it follows the change at
#    once, not at its refresh a minute after the start (the program reports
#    each new tooltip's site with TOVALIN_REPORT_TRAY=1). Without trayer
#    this part is reported as skipped and the test fails, as a promised check
#    that cannot run.

set -u

# shellcheck source=tests/window/window_driver.sh
source "$(dirname "$0")/window_driver.sh"
start_window_test tray 1024x768x24 "TOVALIN [ARTIFACT_DIR]" "$@"

tray_pid=""
trap '[ -n "$tray_pid" ] && stop "$tray_pid"; cleanup' EXIT

dir="$work/run"
mkdir "$dir"
cp "$assets/Tovalin.ini" "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$dir/" ||
  fail "samples missing in $assets"

# No session bus: Qt docks its tray icon by XEmbed, and nothing else answers.
run=(env -u DBUS_SESSION_BUS_ADDRESS LC_ALL=ja_JP.UTF-8 LANGUAGE=)

start_with() {  # arguments of the program
  (cd "$dir" && exec "${run[@]}" "$tovalin" "$@") >"$work/app.log" 2>&1 &
  app_pid=$!
}

# 1. --almanac --site, Esc, Ctrl+K, Ctrl+Q: the keyboard alone.
start_with --almanac --site 東京
window=$(wait_window '^Tovalin :') || fail "no window within $patience s"
almanac=$(wait_window '^暦 — ') || fail "--almanac did not open the almanac"
title=$(title_of "$almanac")
[[ "$title" == *東京* ]] || fail "the almanac is not on 東京: $title"
focus "$almanac"
press Escape
wait_gone '^暦 — ' "$almanac" || fail "Esc did not close the almanac"
visible_window '^Tovalin :' | grep -qx "$window" || fail "the clock window went with the almanac"
focus "$window"
press ctrl+k
almanac=$(wait_window '^暦 — ') || fail "Ctrl+K did not open the almanac"
focus "$window"
press ctrl+q
expect_clean_exit
grep -q '^INDEX=' "$dir/Tovalin.ini" || fail "Ctrl+Q did not write the site as an exit does"
echo "ok: --almanac --site 東京, Esc, Ctrl+K, Ctrl+Q"

# 2. The tray icon and its menu.
if ! command -v trayer >/dev/null; then
  # shellcheck source=tests/support/cannot_run.sh
  source "$here/../support/cannot_run.sh"
  cannot_run "trayer is not installed: the tray icon was not checked"
fi
trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
  >"$work/trayer.log" 2>&1 &
tray_pid=$!
wait_until "$patience" python3 "$here/tray_ready.py" || fail "trayer did not become the system tray"
run+=(TOVALIN_REPORT_TRAY=1)
start_with
window=$(wait_window '^Tovalin :') || fail "no window within $patience s"

# The tooltip follows a change of site. The tray's own refresh comes a
# minute after the start, beyond the wait: only the change can bring it.
tooltip_names() {  # site
  grep -qx "tray_site=$1" "$work/app.log"
}
wait_until "$patience" tooltip_names 札幌 || fail "the tray's tooltip does not name 札幌"
focus "$window"
press Tab Down  # from the tab strip to the site selector, then its second site
wait_until "$patience" tooltip_names 仙台 ||
  fail "the tray's tooltip did not follow the change of site to 仙台"
echo "ok: the tray's tooltip follows a change of site"

# The icon's window, reparented into the tray: a child of trayer's windows
# that belongs to the program, the only small one.
tray_icon() {
  local w size width
  for w in $(timeout "$patience" xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$w" = "$window" ] && continue
    size=$(timeout "$patience" xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')
    width=${size%x*}
    if [ -n "$width" ] && ((width <= 64)); then
      echo "$w"
      return 0
    fi
  done
  return 1
}
icon=$(wait_until "$patience" tray_icon)
[ -n "$icon" ] || fail "no tray icon was docked in trayer"
timeout "$patience" xdotool mousemove --window "$icon" 8 8 click 3 || fail "cannot click the tray icon"
wait_popup >/dev/null || fail "a right click on the tray icon: no menu opened"
screenshot root "$artifacts/tovalin-tray-menu.png"
press Down Return
wait_window '^暦 — ' >/dev/null || fail "the tray menu's 暦… did not open the almanac"
python3 "$here/close_window.py" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
echo "PASS: --almanac and Ctrl+K open the almanac; the tray icon docks and its menu opens it"

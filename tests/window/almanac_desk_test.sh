#!/bin/bash
# The almanac window on a 1024×768 screen, in the real program on a private
# Xvfb display, by keyboard alone.
#
#   almanac_desk_test.sh TOVALIN [ARTIFACT_DIR]
#
# Shift+F10 and 暦… open the almanac: it lies within the screen. Alt+S and
# Alt+Down open the 地点 list; Esc closes the list and the window stays;
# Ctrl+Shift+N turns the night mode on; Esc closes the window and the
# settings file holds the night mode. The next start's almanac opens in
# night mode. Screenshots of the 1024×768 window, of the night mode and of
# a dark palette (a style sheet) go to ARTIFACT_DIR.

set -u

# shellcheck source=tests/window/window_driver.sh
source "$(dirname "$0")/window_driver.sh"
start_window_test almanac-desk 1024x768x24 "TOVALIN [ARTIFACT_DIR]" "$@"

dir="$work/run"
mkdir "$dir" "$work/config"
cp "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$dir/" || fail "icons missing in $assets"
printf '[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[東京]\nIDO=35.6895\nKEIDO=139.6917\n[SYSTEM]\nINDEX=0\n' \
  >"$dir/Tovalin.ini"
settings="$work/config/Tovalin/almanac.conf"

# Starts the program (with its extra arguments; start_program puts the
# program last) and opens the almanac.
open_almanac() {  # [program arguments]
  start_program "$dir" env LC_ALL=ja_JP.UTF-8 LANGUAGE= XDG_CONFIG_HOME="$work/config" \
    bash -c 'exec "${!#}" "${@:1:$#-1}"' bash "$@"
  window=$(wait_window '^Tovalin :') || fail "no window within $patience s"
  focus "$window"
  press shift+F10
  wait_popup >/dev/null || fail "Shift+F10: no menu opened"
  press Down Return  # its first item, 暦…
  almanac=$(wait_window '^暦 — 大阪$') || fail "the almanac window did not open"
  focus "$almanac"
}

close_program() {
  python3 "$here/close_window.py" "$window" || fail "cannot send WM_DELETE_WINDOW"
  expect_clean_exit
}

almanac_shown() {
  visible_window '^暦 — ' | grep -qx "$almanac"
}

open_almanac
eval "$(timeout "$patience" xdotool getwindowgeometry --shell "$almanac")"
((X >= 0 && Y >= 0 && X + WIDTH <= 1024 && Y + HEIGHT <= 768)) ||
  fail "the almanac (${WIDTH}x${HEIGHT} at $X,$Y) does not fit the 1024x768 screen"
screenshot "$almanac" "$artifacts/tovalin-almanac-1024x768.png"

press alt+s alt+Down
list=$(wait_popup) || fail "Alt+Down on 地点 opened no list"
press Escape
wait_popup_closed "$list" || fail "Esc on the open 地点 list left it open"
almanac_shown || fail "Esc on the open 地点 list closed the almanac"
day=$(pixels_of "$almanac")
press ctrl+shift+n
wait_for_line "$settings" 'night=true' ||
  fail "Ctrl+Shift+N did not turn the night mode on: $(cat "$settings")"
# The Esc before Ctrl+Shift+N has been handled in full by now.
almanac_shown || fail "Esc on the open 地点 list closed the almanac"
screenshot "$almanac" "$artifacts/tovalin-almanac-night.png" "$day"
press Escape
wait_gone '^暦 — ' "$almanac" || fail "Esc with no list open did not close the almanac"
grep -qx 'night=true' "$settings" || fail "the night mode was not remembered: $(cat "$settings")"
close_program

# The next start: night again. Then a dark desktop palette, night off.
open_almanac
grep -qx 'night=true' "$settings" || fail "opening the almanac forgot the night mode"
press ctrl+shift+n
wait_for_line "$settings" 'night=false' || fail "Ctrl+Shift+N did not turn the night mode off"
press Escape
close_program

printf '%s\n' 'QWidget { background-color: #2b2b2b; color: #e8e8e8; }' \
  'QAbstractItemView { background-color: #1f1f1f; color: #e8e8e8; selection-background-color: #2a82da; }' \
  >"$work/dark.qss"
open_almanac -stylesheet "$work/dark.qss"
screenshot "$almanac" "$artifacts/tovalin-almanac-dark.png"
press Escape
close_program
echo "PASS: the almanac fits 1024x768; Esc closes the open list first; night mode remembered"

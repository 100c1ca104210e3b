#!/bin/bash
# The almanac window's 山にかかる日・月 tab in the real program on a private
# Xvfb display, by keyboard alone.
#
#   alignment_tab_test.sh TOVALIN TOVALIN_CLI [ARTIFACTS]
#
# 暦… opens the almanac for a site with its HYOUKOU height; Alt+F shows the
# tab, Alt+E and C write its CSV through the file dialog: byte for byte what
# `tovalin-cli align --year` writes for Mt Fuji (the default summit) at the
# site. Alt+U, a summit's reading typed and Return choose another summit:
# its CSV is the command's for that summit. The tab's PDF is one A4 page
# titled with the site and the year; a screenshot of the tab goes to
# ARTIFACTS. Esc closes the window.

set -u

# shellcheck source=tests/window/window_driver.sh
source "$(dirname "$0")/window_driver.sh"
start_window_test alignment-tab 1280x800x24 "TOVALIN TOVALIN_CLI [ARTIFACTS]" "$@"
cli=$(realpath "$2")
artifacts=$(realpath -m "${3:-$PWD/artifacts}")
mkdir -p "$artifacts" || fail "cannot create $artifacts"

dir="$work/run"
mkdir "$dir" "$work/config"
cp "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$dir/" || fail "icons missing in $assets"
# サンシャイン60's deck.
printf '[池袋]\nIDO=35.72911\nKEIDO=139.71947\nHYOUKOU=251\n[SYSTEM]\nINDEX=0\n' >"$dir/Tovalin.ini"

pdf_read() {  # file
  timeout "$patience" pdfinfo "$1" >/dev/null 2>&1
}

pdf_field() {  # file field
  wait_until "$patience" pdf_read "$1" || fail "$1: no PDF"
  timeout "$patience" pdfinfo "$1" 2>/dev/null | sed -n "s/^$2: *//p"
}

# Writes the tab's file through the export menu's item (its key) and the
# file dialog titled `title`, by keyboard; waits until it is written (the
# window writes it whole, then renames it into place).
export_file() {  # key title file
  focus "$almanac"
  press alt+e
  wait_popup >/dev/null || fail "Alt+E: no menu opened"
  press "$1"
  local dialog
  dialog=$(wait_window "^$2\$") || fail "no file dialog '$2'"
  focus "$dialog"
  press ctrl+a
  type_text "$3"
  press Return
  wait_until "$patience" test -s "$3" || fail "$3 was not written"
}

# The command's CSV for the site and the summit in the year the window
# shows: read off the PDF's title, "池袋 — 2026年 山にかかる日・月".
command_csv() {  # year target...
  (cd "$dir" && "$cli" align --ini Tovalin.ini --site 池袋 --year "$1" "${@:2}" --format csv) ||
    fail "tovalin-cli align $*"
}

start_program "$dir" env LC_ALL=ja_JP.UTF-8 LANGUAGE= XDG_CONFIG_HOME="$work/config"
window=$(wait_window '^Tovalin :') || fail "no window within $patience s"
focus "$window"
press shift+F10
wait_popup >/dev/null || fail "Shift+F10: no menu opened"
press Down Return  # its first item, 暦…
almanac=$(wait_window '^暦 — 池袋$') || fail "the almanac window did not open"
focus "$almanac"
before=$(pixels_of "$almanac")
press alt+f

export_file d 'PDF に書き出す' "$work/tab.pdf"
[ "$(pdf_field "$work/tab.pdf" Pages)" = 1 ] || fail "the tab's PDF is not one page"
title=$(pdf_field "$work/tab.pdf" Title)
[[ "$title" =~ ^池袋\ —\ ([0-9]{4})年\ 山にかかる日・月$ ]] ||
  fail "the tab's PDF is titled '$title'"
year=${BASH_REMATCH[1]}
screenshot "$almanac" "$artifacts/tovalin-almanac-alignments.png" "$before"

export_file c 'CSV に書き出す' "$work/fuji.csv"
command_csv "$year" --target 富士山 >"$work/fuji-cli.csv"
cmp -s "$work/fuji.csv" "$work/fuji-cli.csv" ||
  fail "the tab's CSV is not tovalin-cli align's for 富士山 $year: $(diff "$work/fuji.csv" "$work/fuji-cli.csv" | head)"
grep -q ',yes,' "$work/fuji.csv" || fail "no alignment of Mt Fuji in $year from the deck"

# Another summit by its reading: 雲取山, the top of Tokyo.
focus "$almanac"
press alt+u
type_text kumotoriyama
press Return
export_file c 'CSV に書き出す' "$work/kumotori.csv"
command_csv "$year" --target 雲取山 >"$work/kumotori-cli.csv"
cmp -s "$work/kumotori.csv" "$work/kumotori-cli.csv" ||
  fail "after Alt+U kumotoriyama Return, the CSV is not tovalin-cli align's for 雲取山: $(diff "$work/kumotori.csv" "$work/kumotori-cli.csv" | head)"

focus "$almanac"
press Escape
wait_gone '^暦 — ' "$almanac" || fail "Esc did not close the almanac"
python3 "$here/close_window.py" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
echo "PASS: the tab's PDF and CSV by keyboard, Mt Fuji and 雲取山 as tovalin-cli align writes them"

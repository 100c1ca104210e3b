#!/bin/bash
# Regenerates docs/sites-editor-search.png: the first start's sites editor
# on a private Xvfb display, "daisen" typed into the search, which lists
# the towns 大仙市 and 大山町 and the summits 大山<剣ヶ峰>, 大千軒岳 and
# 大川山, each marked 山 with its height.
#
#   scripts/sites_search_screenshot.sh TOVALIN [FOLDER]
#
# FOLDER defaults to the project's docs/. As tests/window/place_search_test.sh:
# the sample sites file, TOVALIN_FIRST_START=1, LC_ALL=C.UTF-8 (places in
# Japan keep their kanji names).

set -u

docs=$(cd "$(dirname "$0")/../docs" && pwd)
# shellcheck source=tests/window/window_driver.sh
source "$(dirname "$0")/../tests/window/window_driver.sh"
[ $# -ge 1 ] || { echo "usage: $0 TOVALIN [FOLDER]" >&2; exit 2; }
start_window_test sites-search 1280x900x24 "TOVALIN [ARTIFACT_DIR]" "$1" "${2:-$docs}"

dir="$work/first-start"
mkdir "$dir"
cp "$assets/Tovalin.ini" "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$dir/" ||
  fail "samples missing in $assets"

start_program "$dir" env LC_ALL=C.UTF-8 LANGUAGE= TOVALIN_FIRST_START=1
window=$(wait_window '^Tovalin :') || fail "no window within $patience s"
editor=$(wait_window '^観測地点の編集$') || fail "the first start did not open the sites editor"
focus "$editor"
before=$(pixels_of "$editor")
type_text 'daisen'
screenshot "$editor" "$artifacts/sites-editor-search.png" "$before"
press Escape Escape
wait_gone '^観測地点の編集$' "$editor" || fail "Esc did not close the editor"
python3 "$here/close_window.py" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit

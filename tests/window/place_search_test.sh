#!/bin/bash
# The sites editor's search for a place by name, in the real program on a
# private Xvfb display, by keyboard alone.
#
#   place_search_test.sh TOVALIN [ARTIFACT_DIR]
#
# The first start as tovalin-launch makes it: the sample sites file and
# TOVALIN_FIRST_START=1, under LC_ALL=C.UTF-8, where places in Japan are
# still named in kanji. The editor opens over the window with the search
# field focused; "kamakura" and Enter add 鎌倉市 before the sample cities;
# Ctrl+F, "fuchu", Down and Enter add the second of the three 府中, the city
# in Hiroshima, after them; Ctrl+F, "fujisan" and Enter add the summit
# 富士山<剣ヶ峯> with its height; Ctrl+S saves, Esc closes the editor. Closing the
# window writes INDEX=0: the window is on 鎌倉市, not on 札幌, the first
# sample city, which it opened on. The file holds every line it had and the
# three sites with their coordinates and zone, the summit's height too. A
# screenshot of the editor goes
# to ARTIFACT_DIR.

set -u

# shellcheck source=tests/window/window_driver.sh
source "$(dirname "$0")/window_driver.sh"
start_window_test place-search 1280x900x24 "TOVALIN [ARTIFACT_DIR]" "$@"

dir="$work/first-start"
mkdir "$dir"
cp "$assets/Tovalin.ini" "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$dir/" ||
  fail "samples missing in $assets"
cp "$dir/Tovalin.ini" "$work/original.ini"

# The C locale: Japan's places keep their kanji names.
start_program "$dir" env LC_ALL=C.UTF-8 LANGUAGE= TOVALIN_FIRST_START=1
window=$(wait_window '^Tovalin :') || fail "no window within $patience s"
editor=$(wait_window '^観測地点の編集$') || fail "the first start did not open the sites editor"
focus "$editor"
type_text 'kamakura'
press Return
press ctrl+f
type_text 'fuchu'
press Down Return ctrl+f
type_text 'fujisan'
press Return ctrl+s
wait_for_file_change "$dir/Tovalin.ini" "$work/original.ini" ||
  fail "Ctrl+S did not write Tovalin.ini"
screenshot "$editor" "$artifacts/tovalin-place-search.png"
press Escape
wait_gone '^観測地点の編集$' "$editor" || fail "Esc did not close the editor"
python3 "$here/close_window.py" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit

file="$dir/Tovalin.ini"
removed=$(diff "$work/original.ini" "$file" | grep '^<' || true)
[ -z "$removed" ] || fail "lines of the sample changed or went:
$removed"
added=$(diff "$work/original.ini" "$file" | sed -n 's/^> //p')
# The offices' coordinates in places/data/municipalities.csv, the summit's
# in places/data/peaks.csv.
expected_added=$'[鎌倉市]\nIDO=35.31916667\nKEIDO=139.5469444\nTZ=Asia/Tokyo\n[府中市]\nIDO=34.56833333\nKEIDO=133.2363889\nTZ=Asia/Tokyo\n[富士山<剣ヶ峯>]\nIDO=35.36083333\nKEIDO=138.7275\nTZ=Asia/Tokyo\nHYOUKOU=3776'
[ "$added" = "$expected_added" ] || fail "the lines added are not the three places:
$added"
sections=$(sed -n 's/^\[\(.*\)\]$/\1/p' "$file" | tr '\n' ' ')
[ "$sections" = "SYSTEM 鎌倉市 札幌 仙台 東京 名古屋 大阪 広島 福岡 那覇 府中市 富士山<剣ヶ峯> " ] ||
  fail "not 鎌倉市 before the sample cities and 府中市 and 富士山 after them: $sections"
grep -qx 'INDEX=0' "$file" || fail "the window did not stay on 鎌倉市: $(grep INDEX "$file")"
echo "PASS: 鎌倉市 found and put first, the second 府中 chosen with Down, 富士山 with its height; the window on 鎌倉市"

#!/bin/bash
# The real program on a private Xvfb display, driven with the keyboard the way
# a user drives it.
#
#   real_window_test.sh TOVALIN [ARTIFACT_DIR]
#
# 1. Two sites, INDEX=0: the window appears titled "Tovalin :<date> <time>";
#    Right switches to the Moon tab (the window icon changes), Tab then Down
#    chooses the second site; a screenshot goes to ARTIFACT_DIR; closing the
#    window ends the program with status 0 and INDEX=1 in Tovalin.ini.
# 2. No Tovalin_sun.ico and a Tovalin.ini that cannot be written (a folder):
#    the error box comes before the window, and after the window is closed a
#    second error box comes on its own; the program still ends with 0.
# 3. SIGTERM, SIGHUP and SIGINT after choosing the second site end the program
#    as closing the window does: status 0 and INDEX=1 written.
# 4. Signals while closing: with an unwritable Tovalin.ini, SIGTERM gives the
#    closing's one error box and a second SIGTERM closes it; a SIGTERM during
#    the start-up error box closes it, the window never opens, and the
#    closing's error box still comes.
# 5. FIFOs under the icons' names never freeze the window: Tovalin_moon.ico
#    gives one error box at the switch to Moon, Tovalin_sun.ico one before the
#    window shows; the title keeps ticking and closing writes INDEX. A FIFO
#    as Tovalin.ini: the window opens and closing gives the write error box.
# 6. The sites editor with the keyboard only: Shift+F10 opens the context
#    menu, 観測地点の編集… the editor; a site is added (name, latitude with a
#    decimal comma, longitude) and saved; the editor closes; the window's list
#    holds the new site at once (Tab Down Down chooses it, and closing writes
#    INDEX=2). The Shift_JIS CRLF file differs from the original only by the
#    added lines and INDEX. A screenshot of the editor goes to ARTIFACT_DIR.
# 7. The almanac window with the keyboard only: Shift+F10 opens the context
#    menu, 暦… the almanac for the selected site (screenshots of its month
#    and, after Alt+G, its year chart and, after Alt+Y, its 暦要項 go to
#    ARTIFACT_DIR); Alt+M, then Page_Down shows the next month; Alt+E, D exports it to PDF through the
#    file dialog (a path typed, Return): one page, titled with that month.
#    Alt+G again: the year's PDF has 13 pages (the twelve months, then the
#    chart). Esc closes the almanac.
#
# Plain Xvfb has no window manager, so windows are closed with the
# WM_DELETE_WINDOW message a window manager would send (close_window.py).
# Every wait is bounded, and every process started here is ended on exit.

set -u

# shellcheck source=tests/window/window_driver.sh
source "$(dirname "$0")/window_driver.sh"
# Room for the almanac's month beside the main window.
start_window_test window 1600x1000x24 "TOVALIN [ARTIFACT_DIR]" "$@"
close_window="$here/close_window.py"

# ---------------------------------------------------------------- helpers
icon_of() {  # window: a digest of the icon the window shows
  timeout "$patience" xprop -id "$1" _NET_WM_ICON | md5sum
}

# Waits for the error box, checks it is the only one, and dismisses it.
dismiss_box() {  # what
  local box
  box=$(wait_window '^Tovalin$') || fail "no error box: $1"
  [ "$(visible_window '^Tovalin$' | wc -l)" -eq 1 ] || fail "more than one error box: $1"
  focus "$box"
  press Return
}

# Fails when an error box shows while the window's clock ticks twice: each
# tick is a chance for a faulty window to open one, and a box a tick opens
# shows before the next tick.
expect_no_box() {  # window what
  for _ in 1 2 3; do
    expect_ticking "$1" "$2"
    [ -z "$(visible_window '^Tovalin$')" ] || fail "an unexpected error box: $2"
  done
}

# A working directory with both icons and the two sites, INDEX=0.
new_run() {  # name
  mkdir "$work/$1"
  cp "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$work/$1/" || fail "icons missing in $assets"
  printf '[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[東京]\nIDO=35.6895\nKEIDO=139.6917\n[SYSTEM]\nINDEX=0\n' \
    >"$work/$1/Tovalin.ini"
  echo "$work/$1"
}

# ---------------------------------------------------------------- 1. a normal run
run1="$work/run1"
mkdir "$run1"
cp "$assets/Tovalin_sun.ico" "$assets/Tovalin_moon.ico" "$run1/" || fail "icons missing in $assets"
printf '[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[東京]\nIDO=35.6895\nKEIDO=139.6917\n[SYSTEM]\nINDEX=0\n' \
  >"$run1/Tovalin.ini"

start_program "$run1"
window=$(wait_window '^Tovalin :') || fail "no window titled 'Tovalin :' within $patience s"
title=$(title_of "$window")
[[ "$title" =~ ^Tovalin\ :[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] ||
  fail "unexpected title '$title'"
echo "window $window: $title"

icon_is_not() {  # window digest
  [ "$(icon_of "$1")" != "$2" ]
}

sun_icon=$(icon_of "$window")
focus "$window"
press Right  # the tab strip has the focus first
wait_until "$patience" icon_is_not "$window" "$sun_icon" || fail "the Moon tab did not load its icon"

press Tab Down  # to the site selector, then its second site
screenshot "$window" "$artifacts/tovalin-window.png"

python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
grep -qx 'INDEX=1' "$run1/Tovalin.ini" ||
  fail "Tovalin.ini does not hold INDEX=1: $(cat "$run1/Tovalin.ini")"
echo "run 1: INDEX=1 written, exit status 0"

# ---------------------------------------------------------------- 2. errors
run2="$work/run2"
mkdir -p "$run2/Tovalin.ini"  # readable as an empty file, never writable
cp "$assets/Tovalin_moon.ico" "$run2/"

start_program "$run2"
box=$(wait_window '^Tovalin$') || fail "no error box for the missing sun icon"
[ -z "$(visible_window '^Tovalin :')" ] || fail "the window showed before the start-up error box"
screenshot "$box" "$artifacts/tovalin-error.png"
focus "$box"
press Return
window=$(wait_window '^Tovalin :') || fail "no window after the start-up error box"

python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
box=$(wait_window '^Tovalin$') || fail "no error box for the unwritable Tovalin.ini"
[ -z "$(visible_window '^Tovalin :')" ] || fail "the window was still shown with the closing error"
focus "$box"
press Return
expect_clean_exit
echo "run 2: two error boxes, exit status 0"

# ---------------------------------------------------------------- 3. signals
# A script's background job starts with SIGINT ignored, which the program
# keeps; env gives that one run the default back.
for signal in TERM HUP INT; do
  dir=$(new_run "signal-$signal")
  start_program "$dir" env --default-signal=INT
  window=$(wait_window '^Tovalin :') || fail "SIG$signal: no window within $patience s"
  focus "$window"
  press Tab Down
  keys_handled "SIG$signal: Shift+F10"  # the keys travel through X, the signal does not
  kill "-$signal" "$app_pid"
  expect_clean_exit
  grep -qx 'INDEX=1' "$dir/Tovalin.ini" ||
    fail "SIG$signal: Tovalin.ini does not hold INDEX=1: $(cat "$dir/Tovalin.ini")"
done
echo "run 3: SIGTERM, SIGHUP and SIGINT each wrote INDEX=1, exit status 0"

# ---------------------------------------------------------------- 4. signals while closing
dir=$(new_run closing-twice)
rm "$dir/Tovalin.ini" && mkdir "$dir/Tovalin.ini"
start_program "$dir"
wait_window '^Tovalin :' >/dev/null || fail "closing twice: no window within $patience s"
kill -TERM "$app_pid"
wait_window '^Tovalin$' >/dev/null || fail "closing twice: no error box for the unwritable Tovalin.ini"
[ -z "$(visible_window '^Tovalin :')" ] || fail "closing twice: the window stayed with the closing error"
kill -TERM "$app_pid"
expect_clean_exit

dir=$(new_run signal-at-start)
rm "$dir/Tovalin_sun.ico" "$dir/Tovalin.ini" && mkdir "$dir/Tovalin.ini"
start_program "$dir"
box=$(wait_window '^Tovalin$') || fail "signal at start: no error box for the missing sun icon"
kill -TERM "$app_pid"
wait_gone '^Tovalin$' "$box" || fail "signal at start: the start-up error box stayed"
dismiss_box "signal at start: the unwritable Tovalin.ini after the start-up box closed"
[ -z "$(visible_window '^Tovalin :')" ] || fail "signal at start: the window opened"
expect_clean_exit
echo "run 4: one write per run, boxes closed by the second signal, exit status 0"

# ---------------------------------------------------------------- 5. FIFOs
dir=$(new_run fifo-moon)
rm "$dir/Tovalin_moon.ico" && mkfifo "$dir/Tovalin_moon.ico"
printf '[大阪]\nIDO=34.6937\n[東京]\nIDO=35.6895\n' >"$dir/Tovalin.ini"  # no INDEX yet
start_program "$dir"
window=$(wait_window '^Tovalin :') || fail "moon FIFO: no window within $patience s"
focus "$window"
press Right
dismiss_box "moon FIFO: switching to Moon"
expect_ticking "$window" "moon FIFO"
expect_no_box "$window" "moon FIFO: a tick read the icon again"
python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
grep -qx 'INDEX=0' "$dir/Tovalin.ini" || fail "moon FIFO: no INDEX=0 written: $(cat "$dir/Tovalin.ini")"

dir=$(new_run fifo-sun)
rm "$dir/Tovalin_sun.ico" && mkfifo "$dir/Tovalin_sun.ico"
start_program "$dir"
wait_window '^Tovalin$' >/dev/null || fail "sun FIFO: no error box at start"
[ -z "$(visible_window '^Tovalin :')" ] || fail "sun FIFO: the window showed before the error box"
dismiss_box "sun FIFO: at start"
window=$(wait_window '^Tovalin :') || fail "sun FIFO: no window after the error box"
expect_ticking "$window" "sun FIFO"
focus "$window"
press Tab Down
python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
grep -qx 'INDEX=1' "$dir/Tovalin.ini" || fail "sun FIFO: no INDEX=1 written: $(cat "$dir/Tovalin.ini")"

dir=$(new_run fifo-ini)
rm "$dir/Tovalin.ini" && mkfifo "$dir/Tovalin.ini"
start_program "$dir"
window=$(wait_window '^Tovalin :') || fail "sites FIFO: no window within $patience s"
expect_ticking "$window" "sites FIFO"
python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
dismiss_box "sites FIFO: Tovalin.ini is not a file to write"
expect_clean_exit
[ -p "$dir/Tovalin.ini" ] || fail "sites FIFO: Tovalin.ini was replaced"
echo "run 5: icon and sites FIFOs: one error box each, the window ticking"

# ---------------------------------------------------------------- 6. the sites editor
dir=$(new_run sites-editor)
# Shift_JIS, CRLF, comments: "; 観測地点", [大阪] with "; 大阪城" after a value, [東京].
sjis_sites='; \x8a\xcf\x91\xaa\x92\x6e\x93\x5f\r\n[\x91\xe5\x8d\xe3]\r\nIDO=34.6937\r\n'
sjis_sites+='KEIDO=135.5023 ; \x91\xe5\x8d\xe3\x8f\xe9\r\n[\x93\x8c\x8b\x9e]\r\nIDO=35.6895\r\n'
sjis_sites+='KEIDO=139.6917\r\n\r\n'
printf '%b' "${sjis_sites}[SYSTEM]\r\nINDEX=0\r\n" >"$dir/Tovalin.ini"
cp "$dir/Tovalin.ini" "$work/sites-editor-original.ini"
start_program "$dir"
window=$(wait_window '^Tovalin :') || fail "sites editor: no window within $patience s"
focus "$window"
press shift+F10
wait_popup >/dev/null || fail "sites editor: Shift+F10: no menu opened"
press Down Down Return  # from the top: the almanac, then the sites editor
editor=$(wait_window '^観測地点の編集$') || fail "sites editor: the editor did not open"
focus "$editor"
press Insert  # adds a site and starts on its name
type_text 'Sapporo'
press Tab
type_text '43,0621'
press Tab
type_text '141.3544'
press Return ctrl+s
wait_for_file_change "$dir/Tovalin.ini" "$work/sites-editor-original.ini" ||
  fail "sites editor: Ctrl+S did not write Tovalin.ini"
screenshot "$editor" "$artifacts/tovalin-sites-editor.png"
press Escape
wait_gone '^観測地点の編集$' "$editor" || fail "sites editor: Esc did not close it"
focus "$window"
press Tab Down Down  # the third site exists only if the list was read again
python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
printf '%b' "${sjis_sites}[Sapporo]\r\nIDO=43.0621\r\nKEIDO=141.3544\r\n[SYSTEM]\r\nINDEX=2\r\n" \
  >"$work/sites-editor-expected.ini"
cmp -s "$dir/Tovalin.ini" "$work/sites-editor-expected.ini" ||
  fail "sites editor: Tovalin.ini is not the original plus the new site and INDEX=2:
$(od -c "$dir/Tovalin.ini")"
echo "run 6: a site added in the editor, listed at once, chosen, INDEX=2; every other byte kept"

# ---------------------------------------------------------------- 7. the almanac window
pdf_read() {  # file
  timeout "$patience" pdfinfo "$1" >/dev/null 2>&1
}

# Waits for a PDF to be complete (pdfinfo reads it) and prints one of its fields.
pdf_field() {  # file field
  wait_until "$patience" pdf_read "$1"
  timeout "$patience" pdfinfo "$1" 2>/dev/null | sed -n "s/^$2: *//p"
}

# Exports the almanac shown to PDF through the file dialog, by keyboard.
export_pdf() {  # almanac-window file
  focus "$1"
  press alt+e
  wait_popup >/dev/null || fail "almanac: Alt+E: no menu opened"
  press d
  local dialog
  dialog=$(wait_window '^PDF に書き出す$') || fail "almanac: no file dialog for the PDF"
  focus "$dialog"
  press ctrl+a
  type_text "$2"
  press Return
}

dir=$(new_run almanac)
start_program "$dir"
window=$(wait_window '^Tovalin :') || fail "almanac: no window within $patience s"
focus "$window"
press shift+F10
wait_popup >/dev/null || fail "almanac: Shift+F10: no menu opened"
press Down Return  # its first item, 暦…
almanac=$(wait_window '^暦 — 大阪$') || fail "almanac: the almanac window did not open"
focus "$almanac"
# This month, today marked, and its year's chart.
screenshot "$almanac" "$artifacts/tovalin-almanac-month.png"
shown=$(pixels_of "$almanac")
press alt+g
screenshot "$almanac" "$artifacts/tovalin-almanac-chart.png" "$shown"
shown=$(pixels_of "$almanac")
press alt+y
screenshot "$almanac" "$artifacts/tovalin-almanac-koyomi.png" "$shown"
press alt+m
# The month after the current one in Japan, as the page's title names it.
next_month=$(TZ=Asia/Tokyo date -d "$(TZ=Asia/Tokyo date +%Y-%m-15) +1 month" +%Y年%-m月)
press Next
export_pdf "$almanac" "$dir/month.pdf"
[ "$(pdf_field "$dir/month.pdf" Pages)" = 1 ] || fail "almanac: the month's PDF is not one page"
[ "$(pdf_field "$dir/month.pdf" Title)" = "大阪 — $next_month" ] ||
  fail "almanac: the PDF is titled '$(pdf_field "$dir/month.pdf" Title)', not $next_month"
focus "$almanac"
press alt+g
export_pdf "$almanac" "$dir/year.pdf"
[ "$(pdf_field "$dir/year.pdf" Pages)" = 13 ] || fail "almanac: the year's PDF is not 13 pages"
focus "$almanac"
press Escape
wait_gone '^暦 — ' "$almanac" || fail "almanac: Esc did not close it"
python3 "$close_window" "$window" || fail "cannot send WM_DELETE_WINDOW"
expect_clean_exit
echo "run 7: the almanac by keyboard: next month, a one-page PDF of it, a 13-page PDF of the year"
echo "PASS"

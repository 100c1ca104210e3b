#!/usr/bin/env bash
# The calendar's accuracy against PyEphem over 1900-2100, stated:
#   every solar term (4824) and principal phase (9945): our TT instants
#   against PyEphem's with the same definitions, compared in TT (so that
#   neither model of Delta T enters), max and RMS, target 30 s;
#   Delta T: ours against PyEphem's, and how many JST dates and minutes of
#   the printed times the difference changes;
#   Tokyo's sunrise and sunset on the koyomi's days (the clock's sun model)
#   against PyEphem's with the national almanac's definition.
#
#   bash scripts/accuracy_calendar.sh [BUILD_DIR]   (default build-dev)
# Exits 1 when a term or a phase is 30 s or more from PyEphem's.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-dev}
cmake --build "$build" --target tovalin_calendar_dump >/dev/null
data=$(mktemp)
trap 'rm -f "$data"' EXIT
"$build/tovalin_calendar_dump" >"$data"
/usr/bin/python3 "$here/scripts/accuracy_calendar.py" "$data"

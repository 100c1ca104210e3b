#!/usr/bin/env bash
# The eclipses' completeness and accuracy against PyEphem over 1900-2100:
# every eclipse PyEphem's sun and moon give with the program's geometry
# (tests/data/make_pyephem_eclipses.py), those only one side finds, and the
# largest differences of greatest eclipse (TT), gamma and magnitudes.
# Takes a few minutes (PyEphem is evaluated some 300 000 times).
#
#   bash scripts/accuracy_eclipses.sh [BUILD_DIR]   (default build-dev)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-dev}
cmake --build "$build" --target tovalin_eclipses_dump >/dev/null
data=$(mktemp)
trap 'rm -f "$data"' EXIT
"$build/tovalin_eclipses_dump" >"$data"
/usr/bin/python3 "$here/scripts/accuracy_eclipses.py" "$data"

#!/usr/bin/env bash
# Builds the program and starts the clock window in build/run/, a working
# directory holding the two icon files and (unless one is there already) a
# sample sites file. Without a display it prints the window's texts instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake --preset app >/dev/null
cmake --build --preset app -j "$(nproc)"

run_dir=build/run
mkdir -p "$run_dir"
cp -f assets/Tovalin_sun.ico assets/Tovalin_moon.ico "$run_dir/"
[ -e "$run_dir/Tovalin.ini" ] || cp assets/Tovalin.ini "$run_dir/Tovalin.ini"

cd "$run_dir"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ../tovalin
fi
echo "run: no display here; the window's texts for now (tovalin-cli panel):" >&2
exec ../tovalin-cli panel

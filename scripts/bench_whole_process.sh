#!/usr/bin/env bash
# Whole-process CPU time of tovalin-cli's commands (start-up, a day, a year's
# almanac, two centuries of eclipses, a year's koyomi, a place found) and of
# the peers doing the same work, in one run, alternating: PyEphem (Debian's
# python3-ephem), Astronomy Engine and suncalc (npm). The npm packages are
# installed on first use into TOVALIN_BENCH_NODE (default
# ~/.cache/tovalin-bench), outside the repository; nothing of theirs is
# committed. The peers' scripts are bench/whole_process/.
#
#   bash scripts/bench_whole_process.sh [-n RUNS] [--startup] CLI [BEFORE_CLI]
#
# CLI is a Release build's tovalin-cli (cmake --preset release && cmake
# --build build-release --target tovalin-cli); with BEFORE_CLI, an older
# build's, both are timed and compared. RUNS defaults to 5. The start-up
# rows (--version, --help, panel, raw, sites list and check) are compared
# with the machine's floors, timed in the same rounds: /bin/true, and a C and
# a C++ program that print a line (bench/whole_process/hello.*, compiled with
# cc and c++); --startup times those rows alone, without the peers. Prints a
# Markdown table of medians, for docs/performance.md. No target is checked
# here: the figures are stated there.
set -euo pipefail

runs=5
if [ "${1:-}" = -n ]; then
  runs=$2
  shift 2
fi
startup=""
if [ "${1:-}" = --startup ]; then
  startup=--startup
  shift
fi
[ $# -ge 1 ] || { sed -n '2,20p' "$0" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
echo "$(date -u +%Y-%m-%d), $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n1)"
if [ -n "$startup" ]; then
  exec /usr/bin/python3 "$here/bench_whole_process.py" "$runs" --startup "$@"
fi

node_dir=${TOVALIN_BENCH_NODE:-$HOME/.cache/tovalin-bench}
if [ ! -d "$node_dir/node_modules/astronomy-engine" ] || [ ! -d "$node_dir/node_modules/suncalc" ]; then
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund --silent astronomy-engine@2.1.19 \
    suncalc@2.0.2 >&2
fi
/usr/bin/python3 -c 'import ephem' 2>/dev/null ||
  { echo "bench_whole_process: python3-ephem is needed (scripts/setup.sh test)" >&2; exit 2; }

exec /usr/bin/python3 "$here/bench_whole_process.py" "$runs" "$node_dir/node_modules" "$@"

#!/usr/bin/env bash
# Peak memory of `tovalin-cli almanac --all-sites` against the number of
# sites: written one site at a time, it must stay flat (the figure for
# 10,000 sites is in docs/reliability.md).
#
#   bash scripts/bench_all_sites_memory.sh [BUILD_DIR] [FORMAT] [DAYS] [COUNTS...]
#   (defaults: build-dev, html, 31, 200 2000)
#
# Each run writes to a file with -o (the temporary file grows, then is
# renamed) and prints the sites, the peak resident set (GNU time's maximum
# RSS) and the wall time. Sites lie on a grid of latitudes and longitudes,
# a third of them in Europe/London, a third in America/New_York.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-dev}
format=${2:-html}
days=${3:-31}
shift $(( $# < 3 ? $# : 3 ))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(200 2000)
cli=$build/tovalin-cli
[ -x "$cli" ] || { echo "bench_all_sites_memory: no $cli" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bench_all_sites_memory: needs GNU time (package time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sites_file() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
zones = ["", "Europe/London", "America/New_York"]
print("[SYSTEM]\nINDEX=0")
for i in range(int(sys.argv[1])):
    lat = -60 + (i * 7.31) % 120
    lon = -180 + (i * 13.7) % 360
    zone = zones[i % 3]
    print(f"[site {i}]\nIDO={lat:.4f}\nKEIDO={lon:.4f}")
    if zone:
        print(f"TZ={zone}")
PY
}

printf '%8s  %14s  %10s  %12s\n' sites 'peak RSS (MB)' 'time (s)' 'output (MB)'
for n in "${counts[@]}"; do
  sites_file "$n" >"$work/Tovalin.ini"
  /usr/bin/time -f '%M %e' -o "$work/time" \
    "$cli" almanac --all-sites --ini "$work/Tovalin.ini" --from 2025-01-01 --days "$days" \
    --format "$format" -o "$work/out" 2>/dev/null
  read -r rss_kb seconds <"$work/time"
  size=$(stat -c %s "$work/out")
  awk -v n="$n" -v r="$rss_kb" -v t="$seconds" -v s="$size" \
    'BEGIN { printf "%8d  %14.1f  %10.1f  %12.1f\n", n, r / 1024, t, s / 1048576 }'
  rm -f "$work/out"
done

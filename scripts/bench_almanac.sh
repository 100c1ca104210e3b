#!/usr/bin/env bash
# The almanac's benchmark and PyEphem's time for the same work, in one go,
# with the ratios the almanac is held to:
#   a year of the window's six events  <= 0.35 x PyEphem's time for them
#   a year with every quantity         <  500 ms
#   a month with every quantity        <   50 ms
#   a year with every quantity, as HTML <  500 ms
# and the window's separate searches and libnova's year beside them.
#
#   bash scripts/bench_almanac.sh [BUILD_DIR]   (default build-release:
#   cmake --preset release && cmake --build --preset release)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-release}
bench=$build/tovalin_bench
[ -x "$bench" ] || { echo "bench_almanac: no $bench (build the release preset)" >&2; exit 2; }

results=$(mktemp)
trap 'rm -f "$results"' EXIT
# CPU times, the best of five runs on both sides: the machine may be shared.
"$bench" --benchmark_filter='Almanac|SeparateSearches|LibnovaYear' \
  --benchmark_repetitions=5 --benchmark_format=json >"$results" 2>/dev/null
pyephem_ms=$(/usr/bin/python3 "$here/bench/pyephem_year.py" 5)

/usr/bin/python3 - "$results" "$pyephem_ms" <<'PY'
import json, sys

results = json.load(open(sys.argv[1]))
pyephem = float(sys.argv[2])
ms, labels = {}, {}
for b in results["benchmarks"]:
    if b.get("run_type") == "iteration":
        labels[b["run_name"]] = b.get("label", "")
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        t = b["cpu_time"] * scale
        ms[b["run_name"]] = min(t, ms.get(b["run_name"], t))

six = ms["BM_AlmanacYearSixEvents"]
separate = ms["BM_SeparateSearchesYearSixEvents"]
rows = [
    ("a year of the six events, shared samples", six, "%.2f x PyEphem" % (six / pyephem),
     "<= 0.35 x", six / pyephem <= 0.35),
    ("the same, separate searches (the window's)", separate,
     "%.2f x PyEphem" % (separate / pyephem), "", True),
    ("the same with PyEphem (bench/pyephem_year.py)", pyephem, "1.00", "", True),
    ("a year, every quantity", ms["BM_AlmanacYearEverything"], "", "< 500 ms",
     ms["BM_AlmanacYearEverything"] < 500),
    ("a month, every quantity", ms["BM_AlmanacMonthEverything"], "", "< 50 ms",
     ms["BM_AlmanacMonthEverything"] < 50),
    ("a year, every quantity, rendered as the HTML page", ms["BM_AlmanacYearHtml"], "",
     "< 500 ms", ms["BM_AlmanacYearHtml"] < 500),
]
for name, value in sorted(ms.items()):
    if name.startswith("BM_AlmanacYearWritten/"):
        rows.append(("a year, every column, computed and written (%s)"
                     % (labels[name] or name.split("/")[1]), value, "", "", True))
if "BM_LibnovaYear" in ms:
    rows.append(("libnova: sun rise/set/twilight, moon rise/set", ms["BM_LibnovaYear"],
                 "%.1f x ours" % (ms["BM_LibnovaYear"] / six), "", True))

print("| %-56s | %10s | %-16s | %-9s |" % ("a year at Osaka (2026)", "CPU time", "ratio", "target"))
print("|%s|%s|%s|%s|" % ("-" * 58, "-" * 12, "-" * 18, "-" * 11))
failed = False
for name, value, ratio, target, ok in rows:
    failed = failed or not ok
    print("| %-56s | %7.1f ms | %-16s | %-9s |"
          % (name, value, ratio, target + ("" if ok else " MISSED")))
sys.exit(1 if failed else 0)
PY

#!/usr/bin/env bash
# Builds the sites-file fuzzer with clang and runs it for a bounded time.
#   bash scripts/fuzz.sh [seconds]     (default 60)
# The run works on a copy of tests/fuzz/corpus in build-fuzz/fuzz/corpus, which
# keeps what it finds between runs; a failing input is saved in
# build-fuzz/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
jobs=$(nproc)

echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

work=build-fuzz/fuzz
mkdir -p "$work/corpus" "$work/artifacts"
cp tests/fuzz/corpus/* "$work/corpus/"

# The writer syncs every file it replaces; on tmpfs that costs nothing.
scratch_base=/dev/shm
[ -d "$scratch_base" ] && [ -w "$scratch_base" ] || scratch_base="${TMPDIR:-/tmp}"
scratch=$(mktemp -d "$scratch_base/tovalin-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

echo "== fuzz ($seconds s)"
log="$work/sites_file_fuzz.log"
status=0
TOVALIN_FUZZ_SCRATCH="$scratch" \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/sites_file_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -dict=tests/fuzz/sites_file.dict \
  -artifact_prefix="$work/artifacts/" "$work/corpus" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "fuzz: FAILED (exit $status); full log in $log, input in $work/artifacts/"
  exit "$status"
fi
grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb))' "$log"
echo "fuzz: executions $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") in $seconds s, no failure"

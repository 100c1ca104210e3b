#!/usr/bin/env bash
# Builds and runs every test: the formatting check, the developer build's
# tests, the same tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the plain Release builds with GCC and Clang
# (built only, so they stay buildable), then a minute of fuzzing the sites
# file. The builds are the presets of CMakePresets.json.
#
# Every check is promised: a test that cannot run here (no Chromium, Xvfb,
# lintian, locale or root) fails instead of skipping (TOVALIN_REQUIRE_ALL=1;
# tests/support/cannot_run.*). The closing line counts passed, skipped and
# failed tests apart.
set -euo pipefail
cd "$(dirname "$0")/.."
export TOVALIN_REQUIRE_ALL=1

# Each stage's wall time and the CPU time (user + system) of the processes it
# ran, in seconds: a line when the stage ends and a table before the closing
# line. The CPU time is that of this shell's finished children, fields 16 and
# 17 of /proc/$$/stat, in clock ticks.
ticks=$(getconf CLK_TCK)
stage_names=() stage_walls=() stage_cpus=()
stage_name=""
children_cpu() {
  local fields
  read -r -a fields <"/proc/$$/stat"
  echo $((fields[15] + fields[16]))
}
# Ends the running stage, if any, and starts the one named $1 unless empty.
stage() {
  local now=$EPOCHREALTIME cpu wall
  cpu=$(children_cpu)
  if [ -n "$stage_name" ]; then
    wall=$(awk -v a="$stage_start" -v b="$now" 'BEGIN { printf "%.0f", b - a }')
    cpu=$(((cpu - stage_cpu + ticks / 2) / ticks))
    stage_names+=("$stage_name") stage_walls+=("$wall") stage_cpus+=("$cpu")
    echo "-- $stage_name: ${wall} s wall, ${cpu} s CPU"
    cpu=$(children_cpu)
  fi
  stage_name=$1 stage_start=$EPOCHREALTIME stage_cpu=$cpu
  [ -z "$1" ] || echo "== $1"
}
stage_table() {
  local i wall=0 cpu=0
  stage ""
  printf '%-22s %7s %7s\n' stage "wall s" "CPU s"
  for i in "${!stage_names[@]}"; do
    printf '%-22s %7s %7s\n' "${stage_names[i]}" "${stage_walls[i]}" "${stage_cpus[i]}"
    wall=$((wall + stage_walls[i])) cpu=$((cpu + stage_cpus[i]))
  done
  printf '%-22s %7s %7s\n' total "$wall" "$cpu"
}

stage setup
bash scripts/setup.sh test

stage formatting
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror

jobs=$(nproc)

# One closing line for the test runs so far, and the fuzz run when $1 is 1.
# CTest counts a skipped test among the passed ones and lists it under "The
# following tests did not run".
summary() {
  local passed=$1 skipped=0 failed=0 log total fails skips
  for log in build-dev/ctest.log build-asan/ctest.log; do
    [ -f "$log" ] || continue
    total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n1)
    fails=$(sed -n 's/.*, \([0-9]*\) tests\? failed out of.*/\1/p' "$log" | tail -n1)
    skips=$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log" || true)
    passed=$((passed + ${total:-0} - ${fails:-0} - skips))
    skipped=$((skipped + skips))
    failed=$((failed + ${fails:-0}))
  done
  stage_table
  echo "tests: ${passed} passed, ${skipped} skipped, ${failed} failed"
}

# Runs one preset's tests; a failure ends the script with the closing line.
run_tests() {  # preset [ctest options]
  local preset=$1 status=0
  shift
  ctest --preset "$preset" -j "$jobs" "$@" | tee "build-$preset/ctest.log" || status=$?
  if [ "$status" -ne 0 ]; then
    summary 0
    exit "$status"
  fi
}

stage "build (dev)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
stage "tests (dev)"
rm -f build-dev/ctest.log build-asan/ctest.log
run_tests dev

stage "build (asan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
stage "tests (asan)"
# Without durations of its own (a fresh clone), the sanitized run takes the
# developer run's, so that CTest starts the longest tests first and none is
# left running alone at the end.
costs=build-asan/Testing/Temporary/CTestCostData.txt
if [ ! -f "$costs" ] && [ -f build-dev/Testing/Temporary/CTestCostData.txt ]; then
  mkdir -p "$(dirname "$costs")"
  cp build-dev/Testing/Temporary/CTestCostData.txt "$costs"
fi
# Left out here, run in the developer build only, as they would repeat it:
# docs.* compare the README's examples with tovalin-cli's output and the
# icons with their generators (python; the same tovalin-cli commands run
# sanitized in tests/cli); packaging.deb packs and lints the build, and
# packaging.launcher drives the launcher script with a stub window, running
# none of our compiled code beyond --version (packaging.install runs the
# installed tovalin-cli sanitized).
run_tests asan -E '^(docs\.|packaging\.(deb|launcher)$)'

for preset in release release-clang; do
  stage "build ($preset)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

# The sites-file fuzzer, built with clang, for a bounded time.
stage fuzz
bash scripts/fuzz.sh

# Reaching here means the fuzz run passed (it stops the script on a failure).
summary 1

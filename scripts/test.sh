#!/usr/bin/env bash
# Builds and runs every test: the formatting check, the developer build's
# tests, the same tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the plain Release builds with GCC and Clang
# (built only, so they stay buildable), then a minute of fuzzing the sites
# file. The builds are the presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test

echo "== formatting"
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror

jobs=$(nproc)

echo "== build (dev)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
echo "== tests (dev)"
ctest --preset dev -j "$jobs" | tee build-dev/ctest.log

echo "== build (asan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
echo "== tests (asan)"
ctest --preset asan -j "$jobs" | tee build-asan/ctest.log

for preset in release release-clang; do
  echo "== build ($preset)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

# The sites-file fuzzer, built with clang, for a bounded time.
bash scripts/fuzz.sh

# One closing line for both test runs and the fuzz run (which stops the
# script on a failure, so reaching here means it passed).
count() { sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$1" | tail -n1; }
total=$(($(count build-dev/ctest.log) + $(count build-asan/ctest.log) + 1))
echo "tests: ${total} passed, 0 failed"

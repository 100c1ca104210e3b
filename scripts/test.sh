#!/usr/bin/env bash
# Builds and runs every test: the formatting check, the normal build's tests,
# the same tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a minute of fuzzing the sites file.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

echo "== formatting"
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror

jobs=$(nproc)
root=$(pwd)

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
echo "== tests"
(cd build && ctest --output-on-failure -j "$jobs") | tee build/ctest.log

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVALIN_SANITIZE=ON \
  -DTOVALIN_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
echo "== sanitizer tests"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$jobs") | tee build-asan/ctest.log

# The sites-file fuzzer, built with clang, for a bounded time.
bash scripts/fuzz.sh

# One closing line for both test runs and the fuzz run (which stops the
# script on a failure, so reaching here means it passed).
count() { sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$1" | tail -n1; }
total=$(($(count build/ctest.log) + $(count build-asan/ctest.log) + 1))
echo "tests: ${total} passed, 0 failed"

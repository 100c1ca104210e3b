# A check that cannot run on this machine (a tool, a locale or root is
# missing), sourced by the test scripts:
#   cannot_run "lintian is not installed"
# exits 77, which CTest reports as skipped (SKIP_RETURN_CODE 77), or 1 when
# the test command asks for every check to run (TOVALIN_REQUIRE_ALL=1).
cannot_run() {
  if [ "${TOVALIN_REQUIRE_ALL:-}" = 1 ]; then
    echo "FAILED: cannot run: $* (TOVALIN_REQUIRE_ALL=1)" >&2
    exit 1
  fi
  echo "SKIPPED: $*"
  exit 77
}

# As a program: tests/support/cannot_run.sh REASON..., for a check that
# CMake registers although its tools were not found.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  cannot_run "$@"
fi

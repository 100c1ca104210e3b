#!/usr/bin/env bash
# Installs the Debian packages the project needs. Idempotent: installs only
# what is missing, refreshing the package lists first.
#
#   bash scripts/setup.sh run    what building and running the program needs
#   bash scripts/setup.sh test   that, plus everything the tests and checks use
set -euo pipefail

group="${1:-test}"

run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev             # the window
  fonts-ipafont-mincho fonts-dejavu-core
  qt6-translations-l10n              # Qt's own dialogs and buttons in Japanese
  fonts-ipaexfont-gothic             # the almanac's figures, on screen and printed (digits of one width)
  libhowardhinnant-date-dev tzdata   # the almanac's time zones (date/tz over /usr/share/zoneinfo)
  liberfa-dev                        # the precise ephemeris of the calendar (ERFA, the IAU's SOFA in C)
  libgeonames-dev libgeonames-common # the gazetteer: GeoNames places and their Japanese names
  libunistring-dev                   # names compared as a reader sees them (NFKC, Unicode spaces)
  libgeographiclib-dev               # a summit's azimuth and distance on WGS 84 (GeographicLib)
)
test_packages=(
  clang-format
  clang libclang-rt-14-dev           # the Clang release build and the libFuzzer harnesses
  libgtest-dev libgmock-dev libbenchmark-dev
  libnova-dev                        # reference figures in tests and benchmarks
  python3                            # the documentation and icon checks
  python3-ephem                      # the almanac's accuracy check, benchmark yardstick, eclipse reference data
  python3-icalendar                  # the almanac's calendars read by a real iCalendar parser
  python3-geographiclib              # the summits' side of the alignments' reference data
  chromium poppler-utils             # the printed almanac in a real browser, its PDF read back
  xvfb xdotool x11-utils imagemagick # the real-window test and its screenshot
  trayer                             # a system tray for the real-window test of the tray icon
  libx11-6                           # closing the test window as a window manager would
  locales
  dpkg-dev file desktop-file-utils   # the Debian package (cpack, dpkg-shlibdeps) and its checks
  lintian                            # the package's policy check (errors fail the deb check)
  time                               # GNU time: peak memory of the --all-sites benchmark
)

case "$group" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: bash scripts/setup.sh run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

[ "$group" = test ] || exit 0
# Locales for the number-format tests: Japanese and one with a decimal comma.
for loc in ja_JP de_DE; do
  if ! locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$"; then
    localedef -i "$loc" -f UTF-8 "${loc}.UTF-8" 2>/dev/null || echo "setup: could not generate ${loc}.UTF-8"
  fi
done

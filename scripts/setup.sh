#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: installs only what is missing, refreshing the package lists first.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config clang-format
  clang libclang-rt-14-dev           # libFuzzer harnesses
  libgtest-dev libgmock-dev libbenchmark-dev
  libnova-dev                        # reference figures in tests and benchmarks
  qt6-base-dev libgl-dev
  fonts-ipafont-mincho fonts-dejavu-core
  xvfb xdotool x11-utils imagemagick # the real-window test and its screenshot
  python3 libx11-6                   # closing the test window as a window manager would
  locales
  dpkg-dev file desktop-file-utils  # the Debian package (cpack, dpkg-shlibdeps) and its checks
)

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

# Locales for the number-format tests: Japanese and one with a decimal comma.
for loc in ja_JP de_DE; do
  if ! locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$"; then
    localedef -i "$loc" -f UTF-8 "${loc}.UTF-8" 2>/dev/null || echo "setup: could not generate ${loc}.UTF-8"
  fi
done

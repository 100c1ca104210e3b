#!/usr/bin/env bash
# Checks the installation and the Debian package made from a finished build.
#
# Usage: check_packaging.sh install|launcher|deb BUILD_DIR gui|nogui VERSION MODULEDIR
#   install   cmake --install into a scratch prefix: files, modes, the sample
#             sites file, the menu entry and the installed tovalin-cli
#   launcher  tovalin-launch with a scratch HOME and a stub in place of the
#             window: data directory, first-start copies, the user's files kept
#   deb       cpack -G DEB into a scratch directory: name, control fields and
#             contents of the package, its copyright file and changelog, and
#             lintian, whose every error tag fails the check
# CMAKE_COMMAND and CPACK_COMMAND may name the tools (ctest sets them).
set -euo pipefail

group=$1
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$2" && pwd)
gui=$3
version=$4
moduledir=$5  # the private modules' folder, relative to the prefix
cmake=${CMAKE_COMMAND:-cmake}
cpack=${CPACK_COMMAND:-cpack}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovalin-packaging.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Checks left out for a missing tool: once every other check has passed, the
# test is skipped, or fails under TOVALIN_REQUIRE_ALL=1 (cannot_run.sh).
# shellcheck source=../support/cannot_run.sh
source "$here/../support/cannot_run.sh"
unchecked=()

# Installs the build under prefix, quietly unless it fails.
install_into() {
  local log=$scratch/install.log
  if ! "$cmake" --install "$build" --prefix "$1" >"$log" 2>&1; then
    cat "$log" >&2
    echo "FAIL: cmake --install $build --prefix $1" >&2
    exit 1
  fi
}

# Paths relative to the prefix, with x for the programs and - for data.
expected_files() {
  echo "x bin/tovalin-cli"
  echo "- share/man/man1/tovalin-cli.1.gz"
  echo "- share/doc/tovalin/copyright"
  echo "- share/doc/tovalin/changelog.Debian.gz"
  [ "$gui" = gui ] || return 0
  cat <<'EOF'
x bin/tovalin
x bin/tovalin-launch
- share/applications/tovalin.desktop
- share/icons/hicolor/16x16/apps/tovalin.png
- share/icons/hicolor/32x32/apps/tovalin.png
- share/icons/hicolor/48x48/apps/tovalin.png
- share/icons/hicolor/256x256/apps/tovalin.png
- share/tovalin/Tovalin.ini
- share/tovalin/Tovalin_sun.ico
- share/tovalin/Tovalin_moon.ico
- share/man/man1/tovalin.1.gz
- share/man/man1/tovalin-launch.1.gz
EOF
  echo "- $moduledir/tovalin-pages.so"
}

# The calendar's PDF from an installed tovalin-cli: the page module is found
# relative to the program.
check_calendar_pdf() {  # cli
  local pdf=$scratch/calendar.pdf err=$scratch/calendar.err
  rm -f "$pdf"
  "$1" calendar --month 2027-01 --lat 35.3 --lon 139.5 -o "$pdf" 2>"$err" ||
    fail "$1 calendar --format pdf exited $?: $(cat "$err")"
  [ "$(head -c5 "$pdf" 2>/dev/null)" = %PDF- ] || fail "$1 calendar wrote no PDF"
}

# Width and height of a PNG, from its IHDR chunk (bytes 16..23, big-endian).
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# A key of a desktop entry's [Desktop Entry] group.
desktop_key() {
  awk -F= -v key="$2" '/^\[/ { in_entry = ($0 == "[Desktop Entry]") }
    in_entry && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

check_install() {
  local prefix=$scratch/prefix
  install_into "$prefix"

  local mode path
  while read -r mode path; do
    if [ ! -f "$prefix/$path" ]; then
      fail "not installed: $path"
    elif [ "$mode" = x ] && [ ! -x "$prefix/$path" ]; then
      fail "not executable: $path"
    elif [ "$mode" = - ] && [ -x "$prefix/$path" ]; then
      fail "data file installed executable: $path"
    fi
  done < <(expected_files)

  # The programs run from the installed place, not only from the build.
  local cli=$prefix/bin/tovalin-cli
  local out
  out=$("$cli" --version) || fail "tovalin-cli --version exited $?"
  [ "$out" = "tovalin-cli $version" ] || fail "tovalin-cli --version printed '$out', not 'tovalin-cli $version'"
  out=$("$cli" --help) || fail "tovalin-cli --help exited $?"
  grep -q '^Usage:' <<<"$out" || fail "tovalin-cli --help printed no usage"
  grep -q 'almanac' <<<"$out" || fail "tovalin-cli --help does not mention almanac"

  # Man pages: configured (no placeholder left), and the launcher's page
  # points at a page that is installed.
  local page
  for page in "$prefix"/share/man/man1/*.1.gz; do
    if gzip -dc "$page" | grep -q '@[A-Z_]*@'; then fail "unreplaced placeholder in ${page#"$prefix"/}"; fi
  done

  [ "$gui" = gui ] || return 0

  check_calendar_pdf "$cli"

  local target
  target=$(gzip -dc "$prefix/share/man/man1/tovalin-launch.1.gz" | sed -n 's/^\.so //p')
  [ -n "$target" ] && [ -f "$prefix/share/man/$target.gz" ] ||
    fail "tovalin-launch.1 refers to '$target', which is not installed"

  local dir size
  for dir in "$prefix"/share/icons/hicolor/*/apps; do
    size=$(basename "$(dirname "$dir")")
    [ "$(png_size "$dir/tovalin.png")" = "$size" ] ||
      fail "icon in $size is $(png_size "$dir/tovalin.png")"
  done

  # The menu entry names a program and an icon that this installation has,
  # and the desktop tools accept it.
  local desktop=$prefix/share/applications/tovalin.desktop
  [ -x "$prefix/bin/$(desktop_key "$desktop" Exec | cut -d' ' -f1)" ] ||
    fail "desktop Exec '$(desktop_key "$desktop" Exec)' is not an installed program"
  [ "$(desktop_key "$desktop" Icon)" = tovalin ] || fail "desktop Icon is not tovalin"
  [ "$(desktop_key "$desktop" Terminal)" = false ] || fail "desktop Terminal is not false"
  desktop_key "$desktop" 'Name[ja]' | grep -q . || fail "desktop entry has no Name[ja]"
  desktop_key "$desktop" 'Comment[ja]' | grep -q . || fail "desktop entry has no Comment[ja]"
  if command -v desktop-file-validate >/dev/null; then
    # Hints (several main categories) are advice, not errors.
    out=$(desktop-file-validate "$desktop" 2>&1 | grep -v ': hint: ' || true)
    [ -z "$out" ] || fail "desktop-file-validate: $out"
  else
    unchecked+=("desktop-file-validate not found (desktop-file-utils): entry not validated")
  fi

  # The sample sites file: every site is one the program reads back with
  # coordinates in Japan (a swapped IDO/KEIDO or a typo lands outside), and
  # the remembered site is one of them.
  local ini=$prefix/share/tovalin/Tovalin.ini
  local sites=()
  mapfile -t sites < <(sed -n 's/^\[\(.*\)\][[:space:]]*$/\1/p' "$ini" | grep -vix system)
  [ "${#sites[@]}" -ge 5 ] || fail "sample sites file has ${#sites[@]} sites"
  local site lat lon
  for site in "${sites[@]}"; do
    out=$("$cli" panel --ini "$ini" --site "$site" --at "2025-01-01 12:00:00") ||
      fail "tovalin-cli panel --site $site exited $?"
    lat=$(awk -F'\t' '$1 == "IDO" { print $2 }' <<<"$out")
    lon=$(awk -F'\t' '$1 == "KEIDO" { print $2 }' <<<"$out")
    awk -v lat="$lat" -v lon="$lon" 'BEGIN { exit !(lat >= 24 && lat <= 46 && lon >= 122 && lon <= 146) }' ||
      fail "sample site $site at latitude '$lat', longitude '$lon': not in Japan"
  done
  out=$("$cli" panel --ini "$ini" --at "2025-01-01 12:00:00" | awk -F'\t' '$1 == "BashoSelect" { print $2 }')
  [ -n "$out" ] || fail "the sample sites file remembers no valid site"

  # Before the window has ever run, the tool finds no sites file of the
  # user's and reads the installed sample, saying so on standard error.
  local fresh=$scratch/fresh
  mkdir -p "$fresh/home"
  out=$(cd "$fresh" && HOME="$fresh/home" XDG_DATA_HOME='' "$cli" almanac --site 大阪 --days 1 \
    2>"$fresh/err") || fail "tovalin-cli almanac --site 大阪 on a fresh install exited $?: $(cat "$fresh/err")"
  grep -q "sample sites file $ini" "$fresh/err" ||
    fail "no note that the installed sample is read: $(cat "$fresh/err")"
}

check_launcher() {
  # A prefix with a blank in it: every path in the launcher must be quoted.
  local prefix="$scratch/a prefix"
  install_into "$prefix"
  [ "$gui" = gui ] || {
    echo "no window built: nothing to launch"
    return 0
  }
  local share=$prefix/share/tovalin

  # The stub records where it was started and with what.
  cat >"$prefix/bin/tovalin" <<'EOF'
#!/bin/sh
printf 'cwd=%s\n' "$(pwd -P)"
for arg in "$@"; do printf 'arg=%s\n' "$arg"; done
if [ -n "${TOVALIN_FIRST_START+set}" ]; then printf 'first_start=%s\n' "$TOVALIN_FIRST_START"; fi
EOF
  chmod +x "$prefix/bin/tovalin"

  local home=$scratch/home
  mkdir -p "$home"
  local data=$home/.local/share/tovalin
  local out file

  # First start, with XDG_DATA_HOME unset and from another directory.
  out=$(cd / && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/tovalin-launch" "two words" x) ||
    fail "tovalin-launch exited $? on first start"
  [ "$out" = "cwd=$(cd "$data" 2>/dev/null && pwd -P)"$'\n'"arg=two words"$'\n'"arg=x"$'\n'"first_start=1" ] ||
    fail "first start: the window ran as '$out', expected in $data with the arguments kept and the offer of the user's place"
  for file in Tovalin.ini Tovalin_sun.ico Tovalin_moon.ico; do
    cmp -s "$share/$file" "$data/$file" || fail "first start: $file not copied to the data directory"
  done

  # The user's own files stay: an edited sites file is kept, a deleted icon
  # comes back, a dangling link is not written through.
  printf '[自宅]\nIDO=35.0\nKEIDO=135.0\n' >"$data/Tovalin.ini"
  cp "$data/Tovalin.ini" "$scratch/edited.ini"
  rm "$data/Tovalin_sun.ico" "$data/Tovalin_moon.ico"
  mkdir -p "$scratch/elsewhere"
  ln -s "$scratch/elsewhere/moon.ico" "$data/Tovalin_moon.ico"
  out=$(env -u XDG_DATA_HOME HOME="$home" TOVALIN_FIRST_START=1 "$prefix/bin/tovalin-launch") ||
    fail "tovalin-launch exited $? on a later start"
  [ "$out" = "cwd=$(cd "$data" && pwd -P)" ] ||
    fail "a later start ran the window as '$out' (no first-start offer expected)"
  cmp -s "$scratch/edited.ini" "$data/Tovalin.ini" || fail "a later start replaced the user's Tovalin.ini"
  cmp -s "$share/Tovalin_sun.ico" "$data/Tovalin_sun.ico" || fail "a later start did not restore Tovalin_sun.ico"
  [ ! -e "$scratch/elsewhere/moon.ico" ] || fail "a later start wrote through the link Tovalin_moon.ico"

  # XDG_DATA_HOME is followed when absolute and ignored when relative; the
  # launcher is found through a link to it.
  local xdg=$scratch/xdg
  out=$(XDG_DATA_HOME="$xdg" HOME="$home" "$prefix/bin/tovalin-launch") ||
    fail "tovalin-launch exited $? with XDG_DATA_HOME set"
  [ "$out" = "cwd=$(cd "$xdg/tovalin" 2>/dev/null && pwd -P)"$'\n'"first_start=1" ] ||
    fail "with XDG_DATA_HOME=$xdg the window ran as '$out'"
  [ -f "$xdg/tovalin/Tovalin.ini" ] || fail "with XDG_DATA_HOME set: no Tovalin.ini in $xdg/tovalin"
  mkdir -p "$scratch/links"
  ln -s "$prefix/bin/tovalin-launch" "$scratch/links/tovalin-launch"
  out=$(cd "$scratch" && XDG_DATA_HOME=relative HOME="$home" "$scratch/links/tovalin-launch") ||
    fail "tovalin-launch through a link exited $?"
  [ "$out" = "cwd=$(cd "$data" && pwd -P)" ] ||
    fail "through a link with a relative XDG_DATA_HOME the window ran as '$out'"
  [ ! -e "$scratch/relative" ] || fail "a relative XDG_DATA_HOME was used"
}

check_deb() {
  local out_dir=$scratch/deb
  local log=$scratch/cpack.log
  if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out_dir" >"$log" 2>&1; then
    cat "$log" >&2
    echo "FAIL: cpack -G DEB" >&2
    exit 1
  fi
  local arch
  arch=$(dpkg --print-architecture)
  # Debian revision 1 of the upstream version.
  local deb_version=$version-1
  local deb=$out_dir/tovalin_${deb_version}_${arch}.deb
  if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); cpack made: $(cd "$out_dir" && ls -- *.deb 2>/dev/null)" >&2
    exit 1
  fi

  local field
  [ "$(dpkg-deb -f "$deb" Package)" = tovalin ] || fail "Package is not tovalin"
  [ "$(dpkg-deb -f "$deb" Version)" = "$deb_version" ] || fail "Version is not $deb_version"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture is not $arch"
  [ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "Section is not science"
  for field in Maintainer Description; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field"
  done

  # Each name as a whole package name, not a prefix of a longer one.
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  local needed=(libc6 libstdc++6 fonts-ipafont-mincho fonts-dejavu-core tzdata libgeonames0
    libgeonames-common)
  [ "$gui" = nogui ] || needed+=(libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6
    libqt6dbus6 qt6-translations-l10n)
  local name
  for name in "${needed[@]}"; do
    grep -Eq "(^|, )${name//+/\\+}( |,|$)" <<<"$depends" || fail "Depends lacks $name: $depends"
  done

  # Installed under /usr, owned by root, with the programs executable.
  local listing
  listing=$(dpkg-deb -c "$deb")
  local mode path
  while read -r mode path; do
    local line
    line=$(awk -v p="./usr/$path" '$6 == p' <<<"$listing")
    if [ -z "$line" ]; then
      fail "not in the package: /usr/$path"
    elif [ "$mode" = x ] && [[ $line != -rwxr-xr-x* ]]; then
      fail "not 0755 in the package: $line"
    elif [ "$mode" = - ] && [[ $line != -rw-r--r--* ]]; then
      fail "not 0644 in the package: $line"
    fi
  done < <(expected_files)
  out=$(awk '$2 != "root/root"' <<<"$listing")
  [ -z "$out" ] || fail "files not owned by root: $out"
  out=$(awk '$6 !~ /^\.\/usr\//' <<<"$listing" | grep -v ' \./$' || true)
  [ -z "$out" ] || fail "files outside /usr: $out"

  # The packaged (stripped) program still runs.
  dpkg-deb -x "$deb" "$scratch/root"
  out=$("$scratch/root/usr/bin/tovalin-cli" --version) || fail "packaged tovalin-cli --version exited $?"
  [ "$out" = "tovalin-cli $version" ] || fail "packaged tovalin-cli --version printed '$out'"
  [ "$gui" = nogui ] || check_calendar_pdf "$scratch/root/usr/bin/tovalin-cli"

  check_deb_documents "$scratch/root/usr/share/doc/tovalin" "$deb_version"
  check_lintian "$deb"
}

# The copyright file in the machine-readable format: GPL-3 or later, Debian's
# copy of the licence referred to, LICENSE that licence's text; and a
# changelog whose latest entry is this package's version.
check_deb_documents() {  # doc_dir deb_version
  local copyright=$1/copyright changelog=$1/changelog.Debian.gz
  local licence=$here/../../LICENSE
  [ -f "$copyright" ] && [ -f "$changelog" ] || return 0  # reported above as missing
  head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format: $(head -n1 "$copyright")"
  grep -qx 'Files: \*' "$copyright" || fail "copyright has no 'Files: *' paragraph"
  [ "$(grep -c '^License: GPL-3+$' "$copyright")" = 2 ] ||
    fail "copyright does not name GPL-3+ for the files and as a stand-alone licence"
  grep -q '^ version 3 can be found in "/usr/share/common-licenses/GPL-3"\.$' "$copyright" ||
    fail "copyright does not refer to Debian's copy of the GPL"
  grep -q 'either version 3 of the License, or$' "$copyright" || fail "copyright lacks 'or later'"
  head -n1 "$licence" | grep -qx ' *GNU GENERAL PUBLIC LICENSE' && grep -q '^ *Version 3, 29 June 2007$' "$licence" ||
    fail "LICENSE is not the GPL, version 3"

  # gzip -n: header bytes 3..7, the flags (a stored name sets one) and the
  # time stamp, are all zero.
  [ "$(od -An -tx1 -j3 -N5 "$changelog" | tr -d ' ')" = 0000000000 ] ||
    fail "changelog.Debian.gz carries a name or a time stamp (not gzip -n)"
  if command -v dpkg-parsechangelog >/dev/null; then
    local parsed
    parsed=$(gzip -dc "$changelog" | dpkg-parsechangelog -l- 2>&1) || fail "changelog does not parse: $parsed"
    [ "$(sed -n 's/^Version: //p' <<<"$parsed")" = "$2" ] ||
      fail "changelog's latest entry is not for $2: $(sed -n 's/^Version: //p' <<<"$parsed")"
    grep -q '^Maintainer: .* <.*@.*>$' <<<"$parsed" || fail "changelog has no valid maintainer line"
    grep -q '^Timestamp: [0-9]\+$' <<<"$parsed" || fail "changelog has no valid date"
  else
    unchecked+=("dpkg-parsechangelog not found (dpkg-dev): changelog not parsed")
  fi
}

# lintian's error tags fail the check; its warnings are printed.
check_lintian() {  # deb
  if ! command -v lintian >/dev/null; then
    unchecked+=("lintian not found: package not checked by it")
    return 0
  fi
  local report
  report=$(lintian --no-cfg "$1" 2>&1) || true
  grep '^W: ' <<<"$report" || true
  local errors
  errors=$(grep '^E: ' <<<"$report" || true)
  [ -z "$errors" ] || fail "lintian reports errors:"$'\n'"$errors"
}

case $group in
  install) check_install ;;
  launcher) check_launcher ;;
  deb) check_deb ;;
  *)
    echo "unknown group: $group" >&2
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$group: $failures check(s) failed" >&2
  exit 1
fi
if ((${#unchecked[@]})); then
  cannot_run "$group: the other checks passed, but $(IFS=';'; echo "${unchecked[*]}")"
fi
echo "$group: all checks passed"

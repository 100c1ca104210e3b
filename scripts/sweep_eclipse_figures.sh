#!/usr/bin/env bash
# Two builds of tovalin-cli give the same eclipses, byte for byte: for a
# change that must only make the eclipse searches faster. Every eclipse of
# 1900-2100 (solar and lunar, global circumstances and every contact) at
# sites in Japan and abroad and with --global, as Japanese and English text,
# CSV and JSON; the --next and --visible searches, which stop at the N-th
# eclipse seen; and the koyomi's eclipses with the regions of Japan that see
# them, for a few years.
#
#   bash scripts/sweep_eclipse_figures.sh BEFORE_CLI AFTER_CLI
#
# Prints one line per run that differs and a count; exits 1 when any
# differs. Not part of the test command: it takes a minute or two.
set -euo pipefail

[ $# -eq 2 ] || { sed -n '2,13p' "$0" >&2; exit 2; }
before=$1
after=$2

# label latitude longitude elevation zone
sites=(
  "Tokyo 35.6581 139.7414 0 Asia/Tokyo"
  "Sapporo 43.0642 141.3469 20 Asia/Tokyo"
  "Naha 26.2124 127.6809 0 Asia/Tokyo"
  "Nashville 36.1627 -86.7816 180 America/Chicago"
  "Svalbard 78.2232 15.6267 0 Arctic/Longyearbyen"
  "Sydney -33.8688 151.2093 0 Australia/Sydney"
)
span=(--from 1900-03-01 --years 200)

# shellcheck source=scripts/sweep_common.sh
source "$(dirname "$0")/sweep_common.sh"

export LC_ALL=C.UTF-8
for site in "${sites[@]}"; do
  read -r name lat lon elevation zone <<<"$site"
  where=(--lat "$lat" --lon "$lon" --elevation "$elevation" --tz "$zone")
  for format in "text --lang ja" "text --lang en" "csv" "json"; do
    # shellcheck disable=SC2086  # the format's words
    compare "$name $format" eclipses "${span[@]}" "${where[@]}" --format $format
  done
  compare "$name --visible" eclipses "${span[@]}" "${where[@]}" --visible --format csv
  compare "$name --next 40" eclipses --next 40 --from 1950-01-01 "${where[@]}" --format csv
  compare "$name solar --next 20" eclipses --next 20 --kind solar --from 1901-06-01 \
    "${where[@]}" --format csv
done
for format in "text --lang ja" "text --lang en" "csv" "json"; do
  # shellcheck disable=SC2086
  compare "global $format" eclipses "${span[@]}" --global --format $format
done
compare "global --next 100" eclipses --global --next 100 --from 2000-01-01 --format csv
for year in 1901 1935 1987 2011 2027 2035 2099; do
  compare "koyomi $year" koyomi --year "$year" --format json
done
sweep_verdict

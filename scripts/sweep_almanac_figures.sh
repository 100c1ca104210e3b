#!/usr/bin/env bash
# Two builds of tovalin-cli give the same almanac figures, byte for byte:
# for a change that must only make the searches faster. Every event column
# (the fourteen events, their bearings, the transit's altitude, the day's
# length, the moon's age and the phases) as JSON, and the default text
# table, for sites from pole to pole in their own zones (days of 23 and 25
# hours, a skipped date, midnight sun and polar night), over whole years;
# and the window's raw figures (the new moons, the day's events, 17 digits)
# at 400 instants from 1900 to 2100.
#
#   bash scripts/sweep_almanac_figures.sh BEFORE_CLI AFTER_CLI [YEAR ...]
#
# YEARs default to 1901 1987 2011 2027 2099. Prints one line per run that
# differs and a count; exits 1 when any differs. Not part of the test
# command: it takes minutes (two processes per site and year).
set -euo pipefail

[ $# -ge 2 ] || { sed -n '2,15p' "$0" >&2; exit 2; }
before=$1
after=$2
shift 2
years=("$@")
[ ${#years[@]} -gt 0 ] || years=(1901 1987 2011 2027 2099)

events=dawn,sunrise,sunrise_bearing,sunset,sunset_bearing,dusk,moonrise,moonrise_bearing
events+=,moonset,moonset_bearing,civil_dawn,civil_dusk,nautical_dawn,nautical_dusk
events+=,astronomical_dawn,astronomical_dusk,solar_transit,solar_transit_altitude
events+=,moon_transit,day_length,moon_age,phase

# latitude longitude zone
sites=(
  "35.6581 139.7414 Asia/Tokyo"
  "43.0642 141.3469 Asia/Tokyo"
  "24.3448 124.1572 Asia/Tokyo"
  "0 0 Etc/UTC"
  "1.2903 103.852 Asia/Singapore"
  "-33.8688 151.2093 Australia/Sydney"
  "-31.5553 159.0821 Australia/Lord_Howe"
  "51.4779 -0.0015 Europe/London"
  "40.7128 -74.006 America/New_York"
  "28.6139 77.209 Asia/Kolkata"
  "-13.8333 -171.75 Pacific/Apia"
  "64.1466 -21.9426 Atlantic/Reykjavik"
  "66.5608 25.7 Europe/Helsinki"
  "69.6492 18.9553 Europe/Oslo"
  "78.2232 15.6267 Arctic/Longyearbyen"
  "-66.6628 140.0014 Antarctica/DumontDUrville"
  "-77.8463 166.6681 Antarctica/McMurdo"
  "89.9 0 Etc/UTC"
  "-89.9 179.9 Etc/UTC"
)

# shellcheck source=scripts/sweep_common.sh
source "$(dirname "$0")/sweep_common.sh"

for year in "${years[@]}"; do
  for site in "${sites[@]}"; do
    read -r lat lon zone <<<"$site"
    compare "$year $lat $lon $zone json" almanac --year "$year" --lat "$lat" --lon "$lon" \
      --tz "$zone" --events "$events" --format json
  done
  compare "$year Tokyo text" almanac --year "$year" --lat 35.6581 --lon 139.7414
done
for ((i = 0; i < 400; i++)); do
  year=$((1901 + i / 2))
  month=$((1 + (i * 7) % 12))
  day=$((1 + (i * 13) % 28))
  at=$(printf '%04d-%02d-%02d %02d:%02d:%02d' "$year" "$month" "$day" $(((i * 5) % 24)) \
    $(((i * 17) % 60)) $(((i * 31) % 60)))
  lat=$(((i * 37) % 170 - 85))
  compare "raw $at $lat" raw --at "$at" --lat "$lat" --lon $(((i * 53) % 360 - 180))
done
sweep_verdict

#!/usr/bin/env bash
# Two builds of tovalin-cli print the same bytes, to standard output and
# standard error, with the same status: for a change that must only make the
# tool start or run faster. The commands a user or a script runs most
# (--version, --help, panel, raw, the sites file's commands, a day's and a
# month's almanac, the places and summits found by name, a koyomi, the
# errors of a bad command line), each in a fresh folder with the same sites
# file; the almanac's figures over years are scripts/sweep_almanac_figures.sh's.
#
#   bash scripts/compare_cli_outputs.sh BEFORE_CLI AFTER_CLI
#
# Prints one line per command that differs and a count; exits 1 when any
# differs. Not part of the test command (the golden tests pin the figures).
set -euo pipefail

[ $# -eq 2 ] || { sed -n '2,12p' "$0" >&2; exit 2; }
for cli in "$1" "$2"; do
  [ -x "$cli" ] || { echo "compare: no program at $cli" >&2; exit 2; }
done
before=$(realpath "$1")
after=$(realpath "$2")

tokyo=(--lat 35.6581 --lon 139.7414)
at=(--at "2027-01-01 12:00:00")
commands=(
  "--version" "--help" "" "--bogus" "panel --tab sun"
  "panel ${tokyo[*]}" "panel --json ${tokyo[*]}" "raw ${tokyo[*]}" "raw --site 大阪"
  "sites list" "sites list --json" "sites check" "sites check --ini missing.ini"
  "sites check --ini zones.ini" "sites list --ini zones.ini --json"
  "almanac --from 2027-01-01 --days 1 --lat 35 --lon 139 --tz Asia/Tokio"
  "almanac --from 2027-01-01 --days 1 --lat 35 --lon 139 --tz Japan"
  "almanac --from 2027-01-01 --days 1 --lat 35 --lon 139 --tz Factory"
  "sites find 鎌倉" "sites find kamakura --json --limit 5" "sites find 富士山 --summits"
  "sites find さっぽろし --limit 3" "almanac --from 2027-01-01 --days 1 --lat 35 --lon 139"
  "almanac --month 2027-03 --site 東京 --format json" "koyomi --year 2027 --format csv"
  "align --target 富士山 --from 2027-01-01 --days 3 ${tokyo[*]}"
)
work=$(mktemp -d "${TMPDIR:-/tmp}/tovalin-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

run() {  # cli folder command...: status, stdout and stderr into the folder
  local cli=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  printf '[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[東京]\nIDO=35.6895\nKEIDO=139.6917\n' >"$dir/Tovalin.ini"
  printf 'TZ=Asia/Tokyo\n[SYSTEM]\nINDEX=0\n' >>"$dir/Tovalin.ini"
  # Zones misspelt, linked, the placeholder and a canonical one.
  printf '[a]\nIDO=1\nKEIDO=2\nTZ=Asia/Tokio\n[b]\nIDO=1\nKEIDO=2\nTZ=Japan\n' >"$dir/zones.ini"
  printf '[c]\nIDO=1\nKEIDO=2\nTZ=Factory\n[d]\nIDO=1\nKEIDO=2\nTZ=Europe/London\n' >>"$dir/zones.ini"
  (cd "$dir" && set +e && LC_ALL=C.UTF-8 "$cli" "$@" >out 2>err; echo $? >status)
}

differ=0
for i in "${!commands[@]}"; do
  read -r -a args <<<"${commands[$i]}"
  case ${commands[$i]} in panel*|raw*) args+=("${at[@]}") ;; esac
  run "$before" "$work/before/$i" "${args[@]}"
  run "$after" "$work/after/$i" "${args[@]}"
  for f in status out err; do
    if ! cmp -s "$work/before/$i/$f" "$work/after/$i/$f"; then
      echo "differs ($f): tovalin-cli ${args[*]}"
      differ=$((differ + 1))
      break
    fi
  done
done
echo "$differ of ${#commands[@]} commands differ"
[ "$differ" -eq 0 ]

# shellcheck shell=bash disable=SC2154  # before and after are the sourcing script's
# Sourced by the sweeps that compare two builds of tovalin-cli byte for byte
# (sweep_almanac_figures.sh, sweep_eclipse_figures.sh). Expects `before` and
# `after` to be set; gives `compare LABEL ARGS...` and `sweep_verdict`.

for cli in "$before" "$after"; do
  [ -x "$cli" ] || { echo "sweep: no program at $cli" >&2; exit 2; }
done

sweep_work=$(mktemp -d)
trap 'rm -rf "$sweep_work"' EXIT
runs=0
differ=0

# Runs both builds with the same arguments; output and errors together.
compare() {  # label, then the arguments of both runs
  local label=$1
  shift
  runs=$((runs + 1))
  "$before" "$@" >"$sweep_work/before" 2>&1 || true
  "$after" "$@" >"$sweep_work/after" 2>&1 || true
  if ! cmp -s "$sweep_work/before" "$sweep_work/after"; then
    differ=$((differ + 1))
    echo "differs: $label"
    diff "$sweep_work/before" "$sweep_work/after" | head -n 6
  fi
}

# The count, and the status: 1 when any run differs.
sweep_verdict() {
  echo "$runs runs, $differ differ"
  [ "$differ" -eq 0 ]
}

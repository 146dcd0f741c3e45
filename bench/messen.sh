# shellcheck shell=bash
# What both comparisons with datamash share; sourced first, then `begin TOOLS... -- "$@"`.

# Takes the arguments both scripts take, [--check] [MESSREIHE [SIZE [ROUNDS]]], into check,
# messreihe, size and rounds; fails unless messreihe, GNU time, datamash, awk and the TOOLS are
# there; and makes the scratch folder $work, removed on exit.
# shellcheck disable=SC2034  # the variables are the sourcing script's
begin() {
  local tools=(datamash /usr/bin/time awk)
  while [ "$1" != -- ]; do
    tools+=("$1")
    shift
  done
  shift
  check=false
  if [ "${1:-}" = "--check" ]; then
    check=true
    shift
  fi
  messreihe=${1:-build/release/messreihe/messreihe}
  size=${2:-10000000}
  rounds=${3:-5}
  for tool in "${tools[@]}" "$messreihe"; do
    command -v "$tool" >/dev/null || { echo "not found: $tool" >&2; exit 1; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# Runs a command with GNU time and adds "seconds KiB" to the file named first; the wall time
# is taken in nanoseconds around it, since GNU time's own has 10 ms steps.
measure() {
  local log=$1 start end
  shift
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/time" "$@"
  end=$(date +%s%N)
  echo "$(awk -v d=$((end - start)) 'BEGIN { printf "%.3f", d / 1e9 }') $(cat "$work/time")" >>"$log"
}

# The median of a log's wall times, and its largest peak memory in MiB.
median() { cut -d' ' -f1 "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
peak_mib() { cut -d' ' -f2 "$1" | sort -n | tail -1 | awk '{ printf "%.0f", $1 / 1024 }'; }

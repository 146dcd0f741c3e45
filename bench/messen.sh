# shellcheck shell=bash
# What the comparisons share; sourced first, then `begin TOOLS... -- "$@"`.

# Takes the arguments both scripts take, [--check] [MESSREIHE [SIZE [ROUNDS]]], into check,
# messreihe, size and rounds (size is default_size, or ten million, unless given); fails unless
# messreihe, GNU time, awk and the TOOLS are there; and makes the scratch folder $work, removed
# on exit.
# shellcheck disable=SC2034  # the variables are the sourcing script's
begin() {
  local tools=(/usr/bin/time awk)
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
  size=${2:-${default_size:-10000000}}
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

# A / B, with two decimals unless a printf format is given.
ratio() { awk -v a="$1" -v b="$2" -v f="${3:-%.2f}" 'BEGIN { printf f, a / b }'; }

# COUNT values of N(MEAN, SD), N(20, 3) unless given, one a line with the printf FORMAT (six
# significant digits unless given), by Box-Muller with a fixed SEED, so that every run reads the
# same values; with a second MEAN2 SD2, every other value is of N(MEAN2, SD2), drawn with the one
# before it.
normal_values() {
  awk -v n="$1" -v seed="$2" -v m="${3:-20}" -v s="${4:-3}" -v f="${5:-%.6g}" \
    -v m2="${6:-${3:-20}}" -v s2="${7:-${4:-3}}" 'BEGIN {
    srand(seed)
    for (i = 0; i < n; i += 2) {
      r = sqrt(-2 * log(1 - rand())); t = 6.283185307179586 * rand()
      printf f "\n", m + s * r * cos(t)
      if (i + 1 < n) printf f "\n", m2 + s2 * r * sin(t)
    }
  }'
}

# ROWS lines of COLUMNS values drawn evenly from 20 to 26 with a fixed seed, split by ';', each
# written with the printf FORMAT (six significant digits unless given).
table_values() {
  awk -v rows="$1" -v columns="$2" -v seed="$3" -v f="${4:-%.6g}" 'BEGIN {
    srand(seed)
    for (r = 0; r < rows; ++r) {
      line = sprintf(f, 20 + 6 * rand())
      for (c = 2; c <= columns; ++c) line = line ";" sprintf(f, 20 + 6 * rand())
      print line
    }
  }'
}

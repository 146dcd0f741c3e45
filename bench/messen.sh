# What both comparisons with datamash share; sourced, with $work set to a scratch folder.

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

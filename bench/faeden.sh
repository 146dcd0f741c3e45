#!/usr/bin/env bash
# How messreihe's threads, time and memory go with the number of columns: a table of two million
# values in all, as 1, 10, 100 and 300 columns, each read with --kurz --histogramm --statistik
# and every column selected. Each run is timed with GNU time (wall time and peak memory) and once more
# under strace -f, which counts the threads started (clone and clone3). It fails when a run
# starts more threads than the machine has hardware threads plus the reading one, or when its
# answer is not one report per column.
#
# usage: bench/faeden.sh [MESSREIHE [VALUES]]
# needs: GNU time (/usr/bin/time), strace, awk, nproc
set -euo pipefail
# shellcheck source=bench/messen.sh
source "$(dirname "$0")/messen.sh"

messreihe=${1:-build/release/messreihe/messreihe}
values=${2:-2000000}
for tool in "$messreihe" /usr/bin/time strace awk nproc; do
  command -v "$tool" >/dev/null || { echo "not found: $tool" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# std::thread::hardware_concurrency counts the processors online, as nproc --all does not.
allowed=$(($(nproc) + 1))

printf '%8s %10s %10s %9s %8s\n' columns rows seconds "peak MiB" threads
for columns in 1 10 100 300; do
  rows=$((values / columns))
  input=$work/tabelle.txt
  table_values "$rows" "$columns" 20261223 >"$input"
  selection=$(seq -s, 1 "$columns")
  : >"$work/lauf"
  measure "$work/lauf" "$messreihe" --kurz --histogramm --statistik -s "$selection" "$input" \
    >"$work/out"
  reports=$(grep -c '^AnzahlA=' "$work/out")
  if [ "$reports" -ne "$columns" ]; then
    echo "$columns columns gave $reports reports" >&2
    exit 1
  fi
  strace -f -qq -e trace=clone,clone3 -o "$work/strace" "$messreihe" --kurz --histogramm --statistik \
    -s "$selection" "$input" >/dev/null
  threads=$(($(grep -cE '^[0-9]+ +clone3?\(' "$work/strace") + 1))
  printf '%8d %10d %10s %9s %8d\n' "$columns" "$rows" "$(median "$work/lauf")" \
    "$(peak_mib "$work/lauf")" "$threads"
  if [ "$threads" -gt "$allowed" ]; then
    echo "$columns columns started $threads threads, more than $allowed" >&2
    exit 1
  fi
done
echo "at most $allowed threads: $(nproc) hardware threads and the reading one"

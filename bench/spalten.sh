#!/usr/bin/env bash
# How the time of messreihe --kurz goes with the number of columns selected: tables of ROWS lines
# (1000 unless given) with N = 1000, 2000, 4000 and 8000 columns of values, each read with
# -s 1,…,N. The table gives the median wall time, the peak memory and the time per 1000 columns;
# a linear run keeps that last figure level. It fails when a run's answer is not one report per
# column, and with --check also when the time per 1000 columns at 8000 columns is more than 1.5
# times that at 1000 (a search over all columns for each field made it grow with N).
#
# usage: bench/spalten.sh [--check] [MESSREIHE [ROWS [ROUNDS]]]  (5 rounds unless given)
# needs: GNU time (/usr/bin/time), awk
set -euo pipefail

# shellcheck source=bench/messen.sh
source "$(dirname "$0")/messen.sh"
default_size=1000
begin -- "$@"
rows=$size

widest=8000
table_values "$rows" "$widest" 20261226 %.4g >"$work/breit.txt"

echo "$rows rows, medians of $rounds rounds, $(nproc) processors"
echo
echo "| columns | wall time | peak memory | time per 1000 columns |"
echo "| --- | --- | --- | --- |"
for columns in 1000 2000 4000 8000; do
  input=$work/tabelle-$columns.txt
  cut -d';' -f1-"$columns" "$work/breit.txt" >"$input"
  selection=$(seq -s, 1 "$columns")
  : >"$work/lauf-$columns"
  for ((round = 1; round <= rounds; ++round)); do
    measure "$work/lauf-$columns" "$messreihe" --kurz -s "$selection" "$input" >"$work/out"
  done
  reports=$(grep -c '^Mittelwert der Messwerte: ' "$work/out" || true)
  [ "$reports" -eq "$columns" ] || { echo "$reports reports for $columns columns" >&2; exit 1; }
  seconds=$(median "$work/lauf-$columns")
  per[columns]=$(ratio "$seconds" "$((columns / 1000))" %.3f)
  echo "| $columns | $seconds s | $(peak_mib "$work/lauf-$columns") MiB | ${per[columns]} s |"
done
echo
growth=$(ratio "${per[8000]}" "${per[1000]}")
echo "the time per 1000 columns at 8000 columns is ${growth}x that at 1000"
if $check; then
  awk -v g="$growth" 'BEGIN { exit !(g <= 1.5) }' ||
    { echo "FAIL: the time grows faster than the columns" >&2; exit 1; }
fi

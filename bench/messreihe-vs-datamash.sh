#!/usr/bin/env bash
# Sets messreihe beside datamash on the same input: ten million values, one a line, drawn from
# N(20, 3) and written with six significant digits (about 79 MB). Each round runs
#   messreihe --kurz FILE, datamash count 1 mean 1 pstdev 1 < FILE, messreihe FILE > /dev/null,
#   messreihe --kurz --histogramm FILE
# one after the other, so all see the same machine; the table gives the medians of the wall
# times and the largest peak memory. It fails when the answers disagree or the histogram changes
# the report above it, and with --check also when messreihe --kurz is not 8 times as fast as
# datamash, the full report takes more than 5 times as long as --kurz, the histogram adds more
# than 20 % to --kurz, or a messreihe run needs more than 256 MiB.
#
# usage: bench/messreihe-vs-datamash.sh [--check] [MESSREIHE [VALUES [ROUNDS]]]
# needs: datamash, GNU time (/usr/bin/time), awk
set -euo pipefail

# shellcheck source=bench/messen.sh
source "$(dirname "$0")/messen.sh"
begin datamash -- "$@"
input=$work/werte.txt

normal_values "$size" 20261222 >"$input"

: >"$work/kurz" >"$work/datamash" >"$work/voll" >"$work/histogramm"
for ((round = 1; round <= rounds; ++round)); do
  measure "$work/kurz" "$messreihe" --kurz "$input" >"$work/kurz.out"
  measure "$work/datamash" sh -c 'exec datamash count 1 mean 1 pstdev 1 <"$1"' sh "$input" \
    >"$work/datamash.out"
  measure "$work/voll" sh -c 'exec "$1" "$2" >/dev/null' sh "$messreihe" "$input"
  measure "$work/histogramm" "$messreihe" --kurz --histogramm "$input" >"$work/histogramm.out"
done

if [ "$(head -n 3 "$work/histogramm.out")" != "$(cat "$work/kurz.out")" ]; then
  echo "the histogram changed the report above it" >&2
  exit 1
fi

# The two must agree: the count exactly, the mean to the six digits messreihe prints.
count=$(sed -n 's/^AnzahlA=//p' "$work/kurz.out")
mean=$(sed -n 's/^Mittelwert der Messwerte: //p' "$work/kurz.out")
read -r dm_count dm_mean _ <"$work/datamash.out"
if [ "$count" != "$dm_count" ] || [ "$mean" != "$(printf '%.6g' "$dm_mean")" ]; then
  echo "messreihe and datamash disagree: $count $mean vs $dm_count $dm_mean" >&2
  exit 1
fi

kurz=$(median "$work/kurz")
datamash=$(median "$work/datamash")
voll=$(median "$work/voll")
speedup=$(awk -v a="$datamash" -v b="$kurz" 'BEGIN { printf "%.1f", a / b }')
full_ratio=$(awk -v a="$voll" -v b="$kurz" 'BEGIN { printf "%.1f", a / b }')
histogramm=$(median "$work/histogramm")
histogram_ratio=$(awk -v a="$histogramm" -v b="$kurz" 'BEGIN { printf "%.2f", a / b }')

echo "$size values, $(wc -c <"$input") bytes, medians of $rounds rounds, $(nproc) processors"
echo
echo "| run | wall time | peak memory |"
echo "| --- | --- | --- |"
echo "| \`messreihe --kurz\` | $kurz s | $(peak_mib "$work/kurz") MiB |"
echo "| \`datamash count 1 mean 1 pstdev 1\` | $datamash s | $(peak_mib "$work/datamash") MiB |"
echo "| \`messreihe\` (full report to /dev/null) | $voll s | $(peak_mib "$work/voll") MiB |"
echo "| \`messreihe --kurz --histogramm\` | $histogramm s | $(peak_mib "$work/histogramm") MiB |"
echo
echo "messreihe --kurz is ${speedup}x as fast as datamash; the full report takes ${full_ratio}x" \
  "the time of --kurz, and --kurz --histogramm ${histogram_ratio}x."

if $check; then
  failed=false
  awk -v s="$speedup" 'BEGIN { exit !(s >= 8) }' || { echo "FAIL: under 8x datamash" >&2; failed=true; }
  awk -v r="$full_ratio" 'BEGIN { exit !(r <= 5) }' || { echo "FAIL: full report over 5x --kurz" >&2; failed=true; }
  awk -v r="$histogram_ratio" 'BEGIN { exit !(r <= 1.2) }' ||
    { echo "FAIL: the histogram adds over 20 % to --kurz" >&2; failed=true; }
  for run in kurz voll histogramm; do
    [ "$(peak_mib "$work/$run")" -le 256 ] || { echo "FAIL: $run over 256 MiB" >&2; failed=true; }
  done
  ! $failed
fi

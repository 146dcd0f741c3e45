#!/usr/bin/env bash
# What --statistik (the median and the quartiles, found by selection) adds to --kurz, on five
# distributions of VALUES values (ten million unless given), one a line:
#   normal      N(20, 3), six significant digits
#   gleich      every value 20.5
#   haufen      a tight cluster, 20 + N(0, 10^-6) to nine digits, and one value 1e150
#   zweihaufen  20 + N(0, 10^-3) and 10^100 (1 + N(0, 10^-4)) in turn, seven digits
#   gegenfolge  neighbouring doubles from 1 on in an order built against std::nth_element, and
#               1e150 (bench/Gegenfolge.cpp, built here with ${CXX:-c++})
# Each round runs messreihe --kurz FILE and messreihe --kurz --statistik FILE one after the
# other; the table gives the medians of the wall times, the largest peak memory and their
# ratios. It fails when the median or a quartile disagrees with datamash's (to the six digits
# messreihe prints), and with --check also when --statistik takes more than 1.3 times the time or
# the peak memory of --kurz on any of them.
#
# usage: bench/statistik.sh [--check] [MESSREIHE [VALUES [ROUNDS]]]
# needs: datamash, GNU time (/usr/bin/time), awk, a C++ compiler
set -euo pipefail

# shellcheck source=bench/messen.sh
source "$(dirname "$0")/messen.sh"
begin datamash "${CXX:-c++}" -- "$@"

"${CXX:-c++}" -O2 -std=c++17 -o "$work/gegenfolge" "$(dirname "$0")/Gegenfolge.cpp"
distributions=(normal gleich haufen zweihaufen gegenfolge)
normal_values "$size" 20261222 >"$work/normal.txt"
awk -v n="$size" 'BEGIN { for (i = 0; i < n; ++i) print "20.5" }' >"$work/gleich.txt"
{ normal_values $((size - 1)) 20261226 20 1e-6 %.9g; echo 1e150; } >"$work/haufen.txt"
normal_values "$size" 20261226 20 1e-3 %.7g 1e100 1e96 >"$work/zweihaufen.txt"
"$work/gegenfolge" "$size" >"$work/gegenfolge.txt"

echo "$size values each, medians of $rounds rounds, $(nproc) processors"
echo
echo "| distribution | --kurz | --kurz --statistik | time ratio | peak memory | memory ratio |"
echo "| --- | --- | --- | --- | --- | --- |"
failures=()
for name in "${distributions[@]}"; do
  input=$work/$name.txt
  : >"$work/kurz"
  : >"$work/statistik"
  for ((round = 1; round <= rounds; ++round)); do
    measure "$work/kurz" "$messreihe" --kurz "$input" >/dev/null
    measure "$work/statistik" "$messreihe" --kurz --statistik "$input" >"$work/statistik.out"
  done
  read -r dm_median dm_q1 dm_q3 < <(datamash median 1 q1 1 q3 1 <"$input")
  for pair in "Median:$dm_median" "Erstes Quartil (25 %):$dm_q1" \
    "Drittes Quartil (75 %):$dm_q3"; do
    label=${pair%%:*}
    ours=$(sed -n "s/^$label: //p" "$work/statistik.out")
    theirs=$(printf '%.6g' "${pair#*:}")
    if [ "$ours" != "$theirs" ]; then
      echo "$name: messreihe and datamash disagree on $label: $ours vs $theirs" >&2
      exit 1
    fi
  done
  kurz=$(median "$work/kurz")
  statistik=$(median "$work/statistik")
  time_ratio=$(ratio "$statistik" "$kurz")
  memory_ratio=$(ratio "$(peak_mib "$work/statistik")" "$(peak_mib "$work/kurz")")
  echo "| $name | $kurz s | $statistik s | ${time_ratio}x |" \
    "$(peak_mib "$work/kurz") / $(peak_mib "$work/statistik") MiB | ${memory_ratio}x |"
  if $check; then
    awk -v r="$time_ratio" 'BEGIN { exit !(r <= 1.3) }' ||
      failures+=("$name: --statistik over 1.3x the time of --kurz")
    awk -v r="$memory_ratio" 'BEGIN { exit !(r <= 1.3) }' ||
      failures+=("$name: --statistik over 1.3x the peak memory of --kurz")
  fi
done
for failure in "${failures[@]}"; do
  echo "FAIL: $failure" >&2
done
[ "${#failures[@]}" -eq 0 ]

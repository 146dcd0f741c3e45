#!/usr/bin/env bash
# Sets messreihe beside datamash on the same input: ten million values, one a line, drawn from
# N(20, 3) and written with six significant digits (about 79 MB). Each round runs
#   messreihe --kurz FILE (in two passes that hold the values up to 80 MiB: these fit, and the
#   file is read once), messreihe --kurz < FILE (read as the file by name), cat FILE |
#   messreihe --kurz (a pipe: the values held), datamash count 1 mean 1 pstdev 1 < FILE,
#   messreihe FILE > /dev/null,
#   messreihe --kurz --histogramm FILE, messreihe --kurz --statistik FILE,
#   messreihe --ausgabe=json FILE, messreihe --kurz --quantile=0.01,0.99 FILE,
#   messreihe --ausgabe=tsv --quantile=0.01,0.99 FILE,
#   datamash count 1 mean 1 median 1 q1 1 q3 1 sstdev 1 < FILE,
#   messreihe --kurz FILE and datamash count 1 mean 1 pstdev 1 < FILE on one processor
#   (taskset -c 0), and messreihe --kurz FILE on 2, 4 and 8 processors (taskset -c 0-1, ...),
# so all see the same machine; each round starts one row further on, and every run of messreihe
# comes after an unmeasured messreihe --kurz, so that no row is always timed just after
# datamash's large runs. The table gives the medians of the wall times and the largest peak
# memory. Once after them, unmeasured, datamash sum 1 sskew 1 skurt 1 perc:1 1 perc:99 1 < FILE.
# It fails when the answers disagree (count, mean, median, quartiles, sample standard deviation,
# sum, skewness, kurtosis and the 1 % and 99 % quantiles) or the histogram changes the report
# above it, and with --check also when messreihe --kurz is not 30 times as fast as datamash,
# or 8 times on one processor, its time does not fall from 1 to 2, 4, 8 and all processors,
# the full report takes more than 5 times as long as --kurz FILE, the histogram adds more
# than 20 % to it, --statistik, or --quantile in the report or as tsv, more than 30 %, or
# --statistik more than 60 % to the peak memory of the pipe (what holds the values is set beside
# the run that holds them too),
# --ausgabe=json (read twice, as --kurz FILE) more than 10 % to --kurz (about what two runs of
# --kurz differ by on a busy machine), or a messreihe run needs more than 256 MiB.
#
# usage: bench/messreihe-vs-datamash.sh [--check] [MESSREIHE [VALUES [ROUNDS]]]
# needs: datamash, GNU time (/usr/bin/time), awk, taskset
set -euo pipefail

# shellcheck source=bench/messen.sh
source "$(dirname "$0")/messen.sh"
begin datamash taskset -- "$@"
input=$work/werte.txt

normal_values "$size" 20261222 >"$input"

# The rows, by name; a name that starts with datamash is none of messreihe's.
row() {
  case $1 in
    kurz) measure "$work/kurz" "$messreihe" --kurz "$input" >"$work/kurz.out" ;;
    umgelenkt)
      measure "$work/umgelenkt" sh -c 'exec "$1" --kurz <"$2"' sh "$messreihe" "$input" \
        >"$work/umgelenkt.out" ;;
    gehalten)
      measure "$work/gehalten" sh -c 'cat "$2" | exec "$1" --kurz' sh "$messreihe" "$input" \
        >"$work/gehalten.out" ;;
    datamash)
      measure "$work/datamash" sh -c 'exec datamash count 1 mean 1 pstdev 1 <"$1"' sh "$input" \
        >"$work/datamash.out" ;;
    voll) measure "$work/voll" sh -c 'exec "$1" "$2" >/dev/null' sh "$messreihe" "$input" ;;
    histogramm)
      measure "$work/histogramm" "$messreihe" --kurz --histogramm "$input" >"$work/histogramm.out" ;;
    statistik)
      measure "$work/statistik" "$messreihe" --kurz --statistik "$input" >"$work/statistik.out" ;;
    json) measure "$work/json" "$messreihe" --ausgabe=json "$input" >"$work/json.out" ;;
    quantile)
      measure "$work/quantile" "$messreihe" --kurz "$quantile" "$input" >"$work/quantile.out" ;;
    tsv) measure "$work/tsv" "$messreihe" --ausgabe=tsv "$quantile" "$input" >"$work/tsv.out" ;;
    datamash-statistik)
      measure "$work/datamash-statistik" sh -c \
        'exec datamash count 1 mean 1 median 1 q1 1 q3 1 sstdev 1 <"$1"' sh "$input" \
        >"$work/datamash-statistik.out" ;;
    datamash-1)
      measure "$work/datamash-1" taskset -c 0 sh -c 'exec datamash count 1 mean 1 pstdev 1 <"$1"' \
        sh "$input" >/dev/null ;;
    kerne-*)
      local kerne=${1#kerne-}
      measure "$work/$1" taskset -c "0-$((kerne - 1))" "$messreihe" --kurz "$input" >/dev/null ;;
  esac
}
kerne=(1 2 4 8)
rows=(kurz umgelenkt gehalten datamash voll histogramm statistik json quantile tsv datamash-statistik
  datamash-1)
for n in "${kerne[@]}"; do
  [ "$n" -lt "$(nproc)" ] && rows+=("kerne-$n")
done
for name in "${rows[@]}"; do
  : >"$work/$name"
done
quantile=--quantile=0.01,0.99
for ((round = 1; round <= rounds; ++round)); do
  for ((i = 0; i < ${#rows[@]}; ++i)); do
    name=${rows[(i + round) % ${#rows[@]}]}
    if [[ $name != datamash* ]]; then
      "$messreihe" --kurz "$input" >/dev/null
    fi
    row "$name"
  done
done
# Outside the rounds: datamash keeps a copy of the values for each of these, and the memory it
# leaves behind would slow the runs after it.
datamash sum 1 sskew 1 skurt 1 perc:1 1 perc:99 1 <"$input" >"$work/datamash-form.out"

if ! cmp -s "$work/kurz.out" "$work/gehalten.out" ||
  ! cmp -s "$work/kurz.out" "$work/umgelenkt.out"; then
  echo "the file by name, as standard input and through a pipe give other reports" >&2
  exit 1
fi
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

# The figures of --statistik against datamash's, to the six digits messreihe prints.
figure() { sed -n "s/^$1: //p" "$work/quantile.out"; }
read -r _ _ dm_median dm_q1 dm_q3 dm_sstdev <"$work/datamash-statistik.out"
read -r dm_sum dm_skew dm_kurt dm_p1 dm_p99 <"$work/datamash-form.out"
for pair in "Median:$dm_median" "Erstes Quartil (25 %):$dm_q1" "Drittes Quartil (75 %):$dm_q3" \
  "Standardabweichung mit n − 1 (s):$dm_sstdev" "Summe:$dm_sum" \
  "Schiefe (Stichprobe, G1):$dm_skew" "Exzess (Kurtosis − 3, Stichprobe, G2):$dm_kurt" \
  "1-%-Quantil:$dm_p1" "99-%-Quantil:$dm_p99"; do
  label=${pair%%:*}
  ours=$(figure "$label")
  theirs=$(printf '%.6g' "${pair#*:}")
  if [ "$ours" != "$theirs" ]; then
    echo "messreihe and datamash disagree on $label: $ours vs $theirs" >&2
    exit 1
  fi
done
grep -q '"anzahl": '"$count"',' "$work/json.out" || { echo "the JSON lost the count" >&2; exit 1; }
[ "$(grep -v -- '-%-Quantil: ' "$work/quantile.out")" = "$(cat "$work/statistik.out")" ] ||
  { echo "--quantile changed the figures of --statistik" >&2; exit 1; }
[ "$(wc -l <"$work/tsv.out")" -eq 2 ] || { echo "the tsv is not a header and a row" >&2; exit 1; }

kurz=$(median "$work/kurz")
umgelenkt=$(median "$work/umgelenkt")
gehalten=$(median "$work/gehalten")
twice_ratio=$(ratio "$kurz" "$gehalten")
redirect_ratio=$(ratio "$umgelenkt" "$kurz")
datamash=$(median "$work/datamash")
voll=$(median "$work/voll")
speedup=$(ratio "$datamash" "$kurz" %.1f)
full_ratio=$(ratio "$voll" "$kurz" %.1f)
histogramm=$(median "$work/histogramm")
histogram_ratio=$(ratio "$histogramm" "$kurz")
statistik=$(median "$work/statistik")
statistik_ratio=$(ratio "$statistik" "$kurz")
statistik_memory=$(ratio "$(peak_mib "$work/statistik")" "$(peak_mib "$work/gehalten")")
json=$(median "$work/json")
json_ratio=$(ratio "$json" "$kurz")
quantile_time=$(median "$work/quantile")
quantile_ratio=$(ratio "$quantile_time" "$kurz")
tsv=$(median "$work/tsv")
tsv_ratio=$(ratio "$tsv" "$kurz")
datamash_statistik=$(median "$work/datamash-statistik")
datamash_1=$(median "$work/datamash-1")
# The times on 1, 2, 4, 8 processors and all of them, as far as the machine has them.
zeiten=()
for n in "${kerne[@]}"; do
  [ -s "$work/kerne-$n" ] && zeiten+=("$n:$(median "$work/kerne-$n")")
done
zeiten+=("$(nproc):$kurz")
speedup_1=$(ratio "$datamash_1" "${zeiten[0]#*:}" %.1f)

echo "$size values, $(wc -c <"$input") bytes, medians of $rounds rounds, $(nproc) processors"
echo
echo "| run | wall time | peak memory |"
echo "| --- | --- | --- |"
echo "| \`messreihe --kurz\` (two passes, the values held up to 80 MiB) | $kurz s |" \
  "$(peak_mib "$work/kurz") MiB |"
echo "| \`messreihe --kurz < FILE\` (as by name) | $umgelenkt s |" \
  "$(peak_mib "$work/umgelenkt") MiB |"
echo "| \`cat FILE \| messreihe --kurz\` (values held) | $gehalten s |" \
  "$(peak_mib "$work/gehalten") MiB |"
echo "| \`datamash count 1 mean 1 pstdev 1\` | $datamash s | $(peak_mib "$work/datamash") MiB |"
echo "| \`messreihe\` (full report to /dev/null) | $voll s | $(peak_mib "$work/voll") MiB |"
echo "| \`messreihe --kurz --histogramm\` | $histogramm s | $(peak_mib "$work/histogramm") MiB |"
echo "| \`messreihe --kurz --statistik\` | $statistik s | $(peak_mib "$work/statistik") MiB |"
echo "| \`messreihe --ausgabe=json\` | $json s | $(peak_mib "$work/json") MiB |"
echo "| \`messreihe --kurz $quantile\` | $quantile_time s | $(peak_mib "$work/quantile") MiB |"
echo "| \`messreihe --ausgabe=tsv $quantile\` | $tsv s | $(peak_mib "$work/tsv") MiB |"
echo "| \`datamash count 1 mean 1 median 1 q1 1 q3 1 sstdev 1\` | $datamash_statistik s |" \
  "$(peak_mib "$work/datamash-statistik") MiB |"
echo "| \`taskset -c 0 datamash count 1 mean 1 pstdev 1\` | $datamash_1 s | $(peak_mib "$work/datamash-1") MiB |"
for zeit in "${zeiten[@]}"; do
  n=${zeit%%:*}
  echo "| \`messreihe --kurz\` on $n of $(nproc) processors | ${zeit#*:} s |" \
    "$(peak_mib "$work/$([ "$n" = "$(nproc)" ] && echo kurz || echo "kerne-$n")") MiB |"
done
echo
echo "On one processor messreihe --kurz is ${speedup_1}x as fast as datamash."
echo "messreihe --kurz is ${speedup}x as fast as datamash, and takes ${twice_ratio}x the time of" \
  "a pipe, which holds the values; --kurz < FILE takes ${redirect_ratio}x the time of the file" \
  "by name; the full report takes ${full_ratio}x the time of --kurz, and --kurz --histogramm" \
  "${histogram_ratio}x; --kurz --statistik takes ${statistik_ratio}x the time of --kurz and" \
  "${statistik_memory}x the peak memory of the pipe, and --ausgabe=json ${json_ratio}x the time" \
  "of --kurz; --kurz $quantile ${quantile_ratio}x and --ausgabe=tsv $quantile ${tsv_ratio}x."

if $check; then
  failed=false
  awk -v s="$speedup" 'BEGIN { exit !(s >= 30) }' || { echo "FAIL: under 30x datamash" >&2; failed=true; }
  awk -v s="$speedup_1" 'BEGIN { exit !(s >= 8) }' ||
    { echo "FAIL: under 8x datamash on one processor" >&2; failed=true; }
  for ((i = 1; i < ${#zeiten[@]}; ++i)); do
    awk -v a="${zeiten[i - 1]#*:}" -v b="${zeiten[i]#*:}" 'BEGIN { exit !(b < a) }' ||
      { echo "FAIL: --kurz not faster on ${zeiten[i]%%:*} processors than on ${zeiten[i - 1]%%:*}" >&2; failed=true; }
  done
  awk -v r="$full_ratio" 'BEGIN { exit !(r <= 5) }' ||
    { echo "FAIL: full report over 5x --kurz" >&2; failed=true; }
  awk -v r="$histogram_ratio" 'BEGIN { exit !(r <= 1.2) }' ||
    { echo "FAIL: the histogram adds over 20 % to --kurz" >&2; failed=true; }
  awk -v r="$statistik_ratio" 'BEGIN { exit !(r <= 1.3) }' ||
    { echo "FAIL: --statistik over 1.3x the time of --kurz" >&2; failed=true; }
  for pair in "--quantile:$quantile_ratio" "--ausgabe=tsv --quantile:$tsv_ratio"; do
    awk -v r="${pair##*:}" 'BEGIN { exit !(r <= 1.3) }' ||
      { echo "FAIL: ${pair%:*} over 1.3x the time of --kurz" >&2; failed=true; }
  done
  awk -v r="$statistik_memory" 'BEGIN { exit !(r <= 1.6) }' ||
    { echo "FAIL: --statistik over 1.6x the peak memory of the pipe" >&2; failed=true; }
  awk -v r="$json_ratio" 'BEGIN { exit !(r <= 1.1) }' ||
    { echo "FAIL: --ausgabe=json over 1.1x the time of --kurz" >&2; failed=true; }
  for run in kurz umgelenkt gehalten voll histogramm statistik json quantile tsv; do
    [ "$(peak_mib "$work/$run")" -le 256 ] || { echo "FAIL: $run over 256 MiB" >&2; failed=true; }
  done
  ! $failed
fi

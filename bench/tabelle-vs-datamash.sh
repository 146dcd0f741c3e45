#!/usr/bin/env bash
# Sets messreihe beside datamash on a table as a German spreadsheet exports it: a header, ten
# million rows of a time stamp, a temperature from N(20, 3) and a pressure from N(1013, 5), each
# with six significant digits and a decimal comma, ';' between and LF line ends (datamash cannot
# read CRLF), about 358 MB. Each round runs
#   messreihe -d -K -s 2 FILE > /dev/null        (the full report of one column)
#   messreihe -d -K -s 2 -s 3 FILE > /dev/null   (two columns in one pass)
#   datamash -t ';' --header-in count 2 mean 2 pstdev 2 < FILE, under LC_ALL=de_DE.UTF-8
# and two more forms of the same table:
#   messreihe -d -K -s 2 QUOTED > /dev/null      (every field quoted, and a fourth column of
#                                                 text with a quoted line end every 1000 rows)
#   messreihe -d -K -s 2 FILE.gz > /dev/null     (the table gzip-compressed, read as it is)
#   zcat FILE.gz | messreihe -d -K -s 2 > /dev/null
# and the records in groups, on the table with a fourth column of a key, one of 100 sensors in
# random order (KEYED), and one of 100000 keys (MANY):
#   messreihe -d -K -s 2 KEYED > /dev/null                 (the same column without groups)
#   messreihe -d -K -s 2 --gruppe=4 KEYED > /dev/null
#   datamash -t ';' --header-in -s -g 4 count 2 mean 2 pstdev 2 < KEYED   (-s sorts: datamash
#                                                                           groups sorted input)
#   messreihe -d -K -s 2 --gruppe=4 MANY > /dev/null
#   messreihe -d -K -s 2 --zeit=1 --je=stunde FILE > /dev/null
# one after the other; the table gives the medians of the wall times and the largest peak memory.
# It fails when the two disagree, and with --check also when messreihe is not 25 times as fast
# as datamash, two columns take more than 1.2 times one, messreihe needs more than 256 MiB for
# one column or 384 MiB for two, the quoted table takes more than 1.3 times the plain one, or
# the gzip file more than half the time of the same through zcat; or when --gruppe takes more
# than 1.5 times -s 2 alone on its table, is not 10 times as fast as datamash -s -g, takes more
# than 3 times with 100000 keys, or --zeit --je=stunde more than 1.5 times -s 2 alone; or when a
# grouped run needs more memory than 1.3 times the same run without groups and 1 KiB a group
# (the 100 sensors, the 100000 keys, the 2778 hours of the table).
#
# usage: bench/tabelle-vs-datamash.sh [--check] [MESSREIHE [ROWS [ROUNDS]]]
# needs: datamash, GNU time (/usr/bin/time), gawk or mawk, localedef (package locales)
set -euo pipefail

# shellcheck source=bench/messen.sh
source "$(dirname "$0")/messen.sh"
begin datamash localedef -- "$@"
input=$work/tabelle.csv

# datamash reads the decimal comma only under a German locale; one is built here, so the
# machine needs none installed.
localedef -i de_DE -f UTF-8 "$work/de_DE.UTF-8" 2>/dev/null || true
german=(env LOCPATH="$work" LC_ALL=de_DE.UTF-8)
if [ "$("${german[@]}" locale -k decimal_point 2>/dev/null)" != 'decimal_point=","' ]; then
  echo "cannot build the locale de_DE.UTF-8 (is the package locales installed?)" >&2
  exit 1
fi

# Box-Muller with a fixed seed, so every run reads the same table; the time stamps count
# seconds from 2026-12-22T12:00:00, the day going on from one to the next of the calendar.
awk -v n="$size" 'BEGIN {
  srand(20261222)
  split("31 28 31 30 31 30 31 31 30 31 30 31", tage, " ")
  print "Zeit;Temperatur;Druck"
  y = 2026; mo = 12; d = 22
  for (i = 0; i < n; ++i) {
    r = sqrt(-2 * log(1 - rand())); t = 6.283185307179586 * rand()
    a = sprintf("%.6g", 20 + 3 * r * cos(t)); b = sprintf("%.6g", 1013 + 5 * r * sin(t))
    sub(/\./, ",", a); sub(/\./, ",", b)
    if (i > 0 && i % 86400 == 0 && ++d > tage[mo] + (mo == 2 && y % 4 == 0)) {
      d = 1; if (++mo > 12) { mo = 1; ++y }
    }
    s = i % 60; m = int(i / 60) % 60; h = int(i / 3600) % 24
    printf "%d-%02d-%02dT%02d:%02d:%02d;%s;%s\n", y, mo, d, (12 + h) % 24, m, s, a, b
  }
}' >"$input"

# The same rows with every field quoted, as spreadsheets quote text, and a note whose cell holds
# a line end (Alt+Enter) every 1000 rows.
quoted=$work/quoted.csv
awk -F';' 'NR == 1 { print "\"Zeit\";\"Temperatur\";\"Druck\";\"Notiz\""; next }
  { note = (NR % 1000 == 0) ? "Sensor\ngetauscht" : "ok"
    printf "\"%s\";\"%s\";\"%s\";\"%s\"\n", $1, $2, $3, note }' "$input" >"$quoted"
gzip -1 -c "$input" >"$input.gz"

# The rows with a key: one of 100 sensors, or of 100000, drawn with a fixed seed.
keyed=$work/sensoren.csv
many=$work/viele.csv
awk -v keys=100 'BEGIN { srand(7) } NR == 1 { print $0 ";Sensor"; next }
  { printf "%s;S%d\n", $0, int(rand() * keys) }' "$input" >"$keyed"
awk -v keys=100000 'BEGIN { srand(7) } NR == 1 { print $0 ";Sensor"; next }
  { printf "%s;S%d\n", $0, int(rand() * keys) }' "$input" >"$many"

for log in eine zwei datamash quoted gz zcat ohne gruppe dm_gruppe viele zeit; do
  : >"$work/$log"
done
for ((round = 1; round <= rounds; ++round)); do
  measure "$work/eine" sh -c 'exec "$1" -d -K -s 2 "$2" >/dev/null' sh "$messreihe" "$input"
  measure "$work/zwei" sh -c 'exec "$1" -d -K -s 2 -s 3 "$2" >/dev/null' sh "$messreihe" "$input"
  measure "$work/datamash" "${german[@]}" sh -c \
    'exec datamash -t ";" --header-in count 2 mean 2 pstdev 2 <"$1"' sh "$input" >"$work/datamash.out"
  measure "$work/quoted" sh -c 'exec "$1" -d -K -s 2 "$2" >/dev/null' sh "$messreihe" "$quoted"
  measure "$work/gz" sh -c 'exec "$1" -d -K -s 2 "$2" >/dev/null' sh "$messreihe" "$input.gz"
  measure "$work/zcat" sh -c 'zcat "$2" | "$1" -d -K -s 2 >/dev/null' sh "$messreihe" "$input.gz"
  measure "$work/ohne" sh -c 'exec "$1" -d -K -s 2 "$2" >/dev/null' sh "$messreihe" "$keyed"
  measure "$work/gruppe" sh -c 'exec "$1" -d -K -s 2 --gruppe=4 "$2" >/dev/null' sh "$messreihe" \
    "$keyed"
  measure "$work/dm_gruppe" "${german[@]}" sh -c \
    'exec datamash -t ";" --header-in -s -g 4 count 2 mean 2 pstdev 2 <"$1"' sh "$keyed" \
    >"$work/dm_gruppe.out"
  measure "$work/viele" sh -c 'exec "$1" -d -K -s 2 --gruppe=4 "$2" >/dev/null' sh "$messreihe" \
    "$many"
  measure "$work/zeit" sh -c 'exec "$1" -d -K -s 2 --zeit=1 --je=stunde "$2" >/dev/null' sh \
    "$messreihe" "$input"
done

# The two must agree: the count exactly, the mean to the six digits messreihe prints.
"$messreihe" -k -d -K -s 2 "$input" >"$work/kurz.out"
count=$(sed -n 's/^AnzahlA=//p' "$work/kurz.out")
mean=$(sed -n 's/^Mittelwert der Messwerte: //p' "$work/kurz.out")
IFS=';' read -r dm_count dm_mean _ <"$work/datamash.out"
dm_mean=${dm_mean/,/.}
if [ "$count" != "$dm_count" ] || [ "$mean" != "$(LC_ALL=C printf '%.6g' "$dm_mean")" ]; then
  echo "messreihe and datamash disagree: $count $mean vs $dm_count $dm_mean" >&2
  exit 1
fi

# The quoted and the compressed table give the plain one's report.
for form in "$quoted" "$input.gz"; do
  if ! "$messreihe" -k -d -K -s 2 "$form" | cmp -s - "$work/kurz.out"; then
    echo "messreihe reads $(basename "$form") otherwise than the plain table" >&2
    exit 1
  fi
done

# Each sensor's count exactly, and its mean to six digits, as datamash has them.
"$messreihe" -d -K -s 2 --gruppe=4 --ausgabe=tsv -p 6 "$keyed" |
  awk -F'\t' 'NR > 1 { printf "%s %s %s\n", $2, $5, $7 }' | sort >"$work/gruppe.out"
awk -F';' '{ sub(/,/, ".", $3); printf "%s %s %s\n", $1, $2, $3 }' \
  "$work/dm_gruppe.out" | LC_ALL=C awk '{ printf "%s %s %.6g\n", $1, $2, $3 }' | sort >"$work/dm.out"
if ! cmp -s "$work/gruppe.out" "$work/dm.out"; then
  echo "messreihe --gruppe and datamash -g disagree:" >&2
  diff "$work/gruppe.out" "$work/dm.out" | head -5 >&2
  exit 1
fi

eine=$(median "$work/eine")
zwei=$(median "$work/zwei")
datamash=$(median "$work/datamash")
speedup=$(ratio "$datamash" "$eine" %.1f)
two_ratio=$(ratio "$zwei" "$eine")
quoted_time=$(median "$work/quoted")
gz=$(median "$work/gz")
zcat_time=$(median "$work/zcat")
quoted_ratio=$(ratio "$quoted_time" "$eine")
gz_ratio=$(ratio "$gz" "$zcat_time")
ohne=$(median "$work/ohne")
gruppe=$(median "$work/gruppe")
dm_gruppe=$(median "$work/dm_gruppe")
viele=$(median "$work/viele")
zeit=$(median "$work/zeit")
gruppe_ratio=$(ratio "$gruppe" "$ohne")
gruppe_speedup=$(ratio "$dm_gruppe" "$gruppe" %.1f)
viele_ratio=$(ratio "$viele" "$ohne")
zeit_ratio=$(ratio "$zeit" "$eine")

echo "$size rows, $(wc -c <"$input") bytes, medians of $rounds rounds, $(nproc) processors"
echo
echo "| run | wall time | peak memory |"
echo "| --- | --- | --- |"
echo "| \`messreihe -d -K -s 2\` | $eine s | $(peak_mib "$work/eine") MiB |"
echo "| \`messreihe -d -K -s 2 -s 3\` | $zwei s | $(peak_mib "$work/zwei") MiB |"
echo "| \`datamash -t ';' --header-in count 2 mean 2 pstdev 2\` (de_DE.UTF-8) | $datamash s | $(peak_mib "$work/datamash") MiB |"
echo "| \`messreihe -d -K -s 2\`, every field quoted, a quoted line end every 1000 rows ($(wc -c <"$quoted") bytes) | $quoted_time s | $(peak_mib "$work/quoted") MiB |"
echo "| \`messreihe -d -K -s 2 FILE.gz\` ($(wc -c <"$input.gz") bytes) | $gz s | $(peak_mib "$work/gz") MiB |"
echo "| \`zcat FILE.gz \| messreihe -d -K -s 2\` | $zcat_time s | $(peak_mib "$work/zcat") MiB |"
echo "| \`messreihe -d -K -s 2\`, a fourth column of 100 sensors ($(wc -c <"$keyed") bytes) | $ohne s | $(peak_mib "$work/ohne") MiB |"
echo "| \`messreihe -d -K -s 2 --gruppe=4\`, 100 sensors | $gruppe s | $(peak_mib "$work/gruppe") MiB |"
echo "| \`datamash -t ';' --header-in -s -g 4 count 2 mean 2 pstdev 2\` (de_DE.UTF-8), 100 sensors | $dm_gruppe s | $(peak_mib "$work/dm_gruppe") MiB |"
echo "| \`messreihe -d -K -s 2 --gruppe=4\`, 100000 keys | $viele s | $(peak_mib "$work/viele") MiB |"
echo "| \`messreihe -d -K -s 2 --zeit=1 --je=stunde\` | $zeit s | $(peak_mib "$work/zeit") MiB |"
echo
echo "messreihe -s 2 is ${speedup}x as fast as datamash; -s 2 -s 3 takes ${two_ratio}x the time of -s 2;"
echo "the quoted table takes ${quoted_ratio}x the plain one's time, the gzip file ${gz_ratio}x that through zcat;"
echo "--gruppe takes ${gruppe_ratio}x the time of -s 2 alone and is ${gruppe_speedup}x as fast as datamash -s -g;"
echo "with 100000 keys it takes ${viele_ratio}x, --zeit --je=stunde ${zeit_ratio}x."

if $check; then
  failed=false
  awk -v s="$speedup" 'BEGIN { exit !(s >= 25) }' || { echo "FAIL: under 25x datamash" >&2; failed=true; }
  awk -v r="$two_ratio" 'BEGIN { exit !(r <= 1.2) }' || { echo "FAIL: two columns over 1.2x one" >&2; failed=true; }
  [ "$(peak_mib "$work/eine")" -le 256 ] || { echo "FAIL: one column over 256 MiB" >&2; failed=true; }
  [ "$(peak_mib "$work/zwei")" -le 384 ] || { echo "FAIL: two columns over 384 MiB" >&2; failed=true; }
  awk -v r="$quoted_ratio" 'BEGIN { exit !(r <= 1.3) }' || { echo "FAIL: the quoted table over 1.3x the plain one" >&2; failed=true; }
  awk -v r="$gz_ratio" 'BEGIN { exit !(r <= 0.5) }' || { echo "FAIL: the gzip file over 0.5x zcat's pipe" >&2; failed=true; }
  awk -v r="$gruppe_ratio" 'BEGIN { exit !(r <= 1.5) }' || { echo "FAIL: --gruppe over 1.5x -s 2 alone" >&2; failed=true; }
  awk -v s="$gruppe_speedup" 'BEGIN { exit !(s >= 10) }' || { echo "FAIL: --gruppe under 10x datamash -s -g" >&2; failed=true; }
  awk -v r="$viele_ratio" 'BEGIN { exit !(r <= 3) }' || { echo "FAIL: 100000 keys over 3x -s 2 alone" >&2; failed=true; }
  awk -v r="$zeit_ratio" 'BEGIN { exit !(r <= 1.5) }' || { echo "FAIL: --zeit --je=stunde over 1.5x -s 2 alone" >&2; failed=true; }
  # A group's series, key, title and figures cost about 1 KiB beside its values.
  speicher() { awk -v m="$1" -v o="$2" -v g="$3" 'BEGIN { exit !(m <= 1.3 * o + g / 1024) }'; }
  speicher "$(peak_mib "$work/gruppe")" "$(peak_mib "$work/ohne")" 100 ||
    { echo "FAIL: --gruppe, 100 sensors, over 1.3x the memory without groups and 1 KiB a group" >&2; failed=true; }
  speicher "$(peak_mib "$work/viele")" "$(peak_mib "$work/ohne")" 100000 ||
    { echo "FAIL: 100000 keys over 1.3x the memory without groups and 1 KiB a group" >&2; failed=true; }
  speicher "$(peak_mib "$work/zeit")" "$(peak_mib "$work/eine")" 2778 ||
    { echo "FAIL: --zeit --je=stunde over 1.3x the memory without groups and 1 KiB a group" >&2; failed=true; }
  ! $failed
fi

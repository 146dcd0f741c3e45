#!/usr/bin/env bash
# Sets messreihe on a workbook beside pandas on the same workbook, and beside messreihe on the
# same data as CSV: a table of ROWS rows (a million unless given) of a counter, a temperature
# from N(20, 3) and a pressure from N(1013, 5), six significant digits, written as CSV and
# converted to .xlsx by LibreOffice (soffice --headless --convert-to xlsx). Each round runs
#   messreihe -k -K -s 2 FILE.xlsx > /dev/null
#   messreihe -k -K -s 2 FILE.csv > /dev/null
# and the first round also
#   python3 -c 'pandas.read_excel(FILE.xlsx)["Temperatur"].mean()'   (openpyxl)
# once, as it takes a minute; the table gives the medians of the wall times and the largest peak
# memory. It fails when the workbook and the CSV file give different reports, or pandas another
# count or mean, and with --check also when messreihe on the workbook is not 5 times as fast
# as pandas, or takes more than 8 times its time on the CSV file.
#
# usage: [PYTHON=python3] bench/mappe-vs-pandas.sh [--check] [MESSREIHE [ROWS [ROUNDS]]]
# needs: soffice (libreoffice-calc), a python3 with pandas and openpyxl (python3-pandas,
# python3-openpyxl; PYTHON names it where the first python3 has them not), GNU time
# (/usr/bin/time), gawk or mawk
set -euo pipefail

# shellcheck source=bench/messen.sh
source "$(dirname "$0")/messen.sh"
python=${PYTHON:-python3}
default_size=1000000
begin soffice "$python" -- "$@"
"$python" -c 'import pandas, openpyxl' 2>/dev/null || {
  echo "not found: pandas and openpyxl for python3" >&2
  exit 1
}

input=$work/tabelle.csv
{
  echo "Nummer,Temperatur,Druck"
  # The temperature and the pressure of a row drawn together.
  normal_values $((2 * size)) 20261226 20 3 %.6g 1013 5 | paste -d, - - |
    awk '{ print NR - 1 "," $0 }'
} >"$input"
soffice -env:UserInstallation="file://$work/profil" --headless --convert-to xlsx --outdir "$work" \
  "$input" >/dev/null 2>&1
mappe=$work/tabelle.xlsx
[ -s "$mappe" ] || { echo "LibreOffice wrote no $mappe" >&2; exit 1; }

for log in xlsx csv pandas; do : >"$work/$log"; done
for ((round = 1; round <= rounds; ++round)); do
  measure "$work/xlsx" sh -c 'exec "$1" -k -K -s 2 "$2" >/dev/null' sh "$messreihe" "$mappe"
  measure "$work/csv" sh -c 'exec "$1" -k -K -s 2 "$2" >/dev/null' sh "$messreihe" "$input"
  if [ "$round" = 1 ]; then
    measure "$work/pandas" "$python" -c 'import sys, pandas
werte = pandas.read_excel(sys.argv[1], engine="openpyxl")["Temperatur"]
print(len(werte), "%.6g" % werte.mean())' "$mappe" >"$work/pandas.out"
  fi
done

# The workbook gives the CSV file's report; pandas its count and mean.
"$messreihe" -k -K -s 2 "$mappe" >"$work/xlsx.out"
"$messreihe" -k -K -s 2 "$input" | cmp -s - "$work/xlsx.out" || {
  echo "messreihe reads the workbook otherwise than the CSV file" >&2
  exit 1
}
count=$(sed -n 's/^AnzahlA=//p' "$work/xlsx.out")
mean=$(sed -n 's/^Mittelwert der Messwerte: //p' "$work/xlsx.out")
read -r pd_count pd_mean <"$work/pandas.out"
if [ "$count" != "$pd_count" ] || [ "$mean" != "$pd_mean" ]; then
  echo "messreihe and pandas disagree: $count $mean vs $pd_count $pd_mean" >&2
  exit 1
fi

xlsx=$(median "$work/xlsx")
csv=$(median "$work/csv")
pandas=$(median "$work/pandas")
speedup=$(ratio "$pandas" "$xlsx" %.1f)
csv_ratio=$(ratio "$xlsx" "$csv" %.1f)

echo "$size rows, $(wc -c <"$mappe") bytes of xlsx, $(wc -c <"$input") of CSV, medians of $rounds rounds, $(nproc) processors"
echo
echo "| run | wall time | peak memory |"
echo "| --- | --- | --- |"
echo "| \`messreihe -k -K -s 2 FILE.xlsx\` | $xlsx s | $(peak_mib "$work/xlsx") MiB |"
echo "| \`messreihe -k -K -s 2 FILE.csv\` | $csv s | $(peak_mib "$work/csv") MiB |"
echo "| \`pandas.read_excel(FILE.xlsx)\` (openpyxl, one run) | $pandas s | $(peak_mib "$work/pandas") MiB |"
echo
echo "messreihe reads the workbook ${speedup}x as fast as pandas, in ${csv_ratio}x its time for the CSV file."

if $check; then
  failed=false
  awk -v s="$speedup" 'BEGIN { exit !(s >= 5) }' || { echo "FAIL: under 5x pandas" >&2; failed=true; }
  awk -v r="$csv_ratio" 'BEGIN { exit !(r <= 8) }' || { echo "FAIL: over 8x the CSV file" >&2; failed=true; }
  ! $failed
fi

#!/usr/bin/env bash
# The picture of --bild for a normal, a skewed and a two-peaked series, one below the other: it
# must parse as XML (xmllint), render without a word on standard error (rsvg-convert), and
# show R's histogram (hist(x, right = FALSE): its breaks and counts) and R's mean, median and
# quartiles, recorded here. A refused input or a path that cannot be written leaves no file.
#
# usage: tests/Bild.sh MESSREIHE DATA_DIR   (exit 77, a skip, where a tool is missing)
set -euo pipefail
export LC_ALL=C  # the system's messages in English
command -v xmllint >/dev/null || { echo "xmllint is not installed (package libxml2-utils)"; exit 77; }
command -v rsvg-convert >/dev/null ||
  { echo "rsvg-convert is not installed (package librsvg2-bin)"; exit 77; }
messreihe=$1
daten=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=tests/Erwartung.sh
source "$(dirname "${BASH_SOURCE[0]}")/Erwartung.sh"

# The titles of the bars, "[a, b): count" a line, from R's breaks and counts.
classes() {
  local -a breaks counts
  read -ra breaks <<<"$1"
  read -ra counts <<<"$2"
  local i last=$((${#counts[@]} - 1))
  for i in "${!counts[@]}"; do
    local close=')'
    [ "$i" -lt "$last" ] || close=']'
    printf '[%s, %s%s: %s\n' "${breaks[i]}" "${breaks[i + 1]}" "$close" "${counts[i]}"
  done
}

# An element's texts in the panel of series n (1, 2, 3); the SVG's namespace is the default.
texts() {
  xmllint --xpath "(//*[local-name()='g'][@transform])[$1]$2" "$work/bild.svg" |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g'
}

"$messreihe" -k --je-datei --bild="$work/bild.svg" "$daten/bild-normal.txt" \
  "$daten/bild-schief.txt" "$daten/bild-zweigipflig.txt" >"$work/bericht.txt"
xmllint --noout "$work/bild.svg"
rsvg-convert "$work/bild.svg" -o "$work/bild.png" 2>"$work/rsvg.txt"
expect "rsvg-convert's messages" "$(cat "$work/rsvg.txt")" ""
expect "a PNG" "$(file -b --mime-type "$work/bild.png")" "image/png"
expect "the whole picture's title" \
  "$(xmllint --xpath "/*[local-name()='svg']/*[local-name()='title']/text()" "$work/bild.svg")" \
  "Datei: $daten/bild-normal.txt; Datei: $daten/bild-schief.txt; Datei: $daten/bild-zweigipflig.txt"

names=(normal schief zweigipflig)
breaks=("10 12 14 16 18 20 22 24 26" "0 2 4 6 8 10 12 14 16 18 20" "7 8 9 10 11 12 13 14 15 16 17 18 19")
counts=("1 5 9 31 52 54 32 16" "92 42 10 2 1 2 0 0 0 1" "1 18 39 36 22 4 3 15 26 19 9 8")
# R: mean, median, quantile(type = 7) at 0.25 and 0.75, range; with 6 digits.
marks=("Median 20|Mittelwert 19.8335" "Median 1.275|Mittelwert 1.94967"
  "Median 11.15|Mittelwert 12.3965")
boxes=("Minimum 11.9, Quartile 18.1 und 21.8, Median 20, Maximum 25.3; ◆ Mittelwert 19.8335"
  "Minimum 0.01, Quartile 0.4975 und 2.5775, Median 1.275, Maximum 18.01; ◆ Mittelwert 1.94967"
  "Minimum 7.7, Quartile 9.7 und 15.4, Median 11.15, Maximum 18.5; ◆ Mittelwert 12.3965")
for i in 0 1 2; do
  n=$((i + 1))
  expect "${names[i]}: the heading" "$(texts $n "/*[local-name()='title']/text()")" \
    "Datei: $daten/bild-${names[i]}.txt"
  expect "${names[i]}: R's classes" \
    "$(texts $n "//*[local-name()='rect']/*[local-name()='title']/text()" | tr -s '\n')" \
    "$(classes "${breaks[i]}" "${counts[i]}")"
  all=$(texts $n "/*[local-name()='text']/text()")
  expect "${names[i]}: median and mean" \
    "$(grep -E '^(Median|Mittelwert) ' <<<"$all" | paste -sd '|')" "${marks[i]}"
  expect "${names[i]}: the box plot" "$(grep '^Boxplot: ' <<<"$all")" "Boxplot: ${boxes[i]}"
done
# Round ticks on the value axis: the bounds themselves up to ten classes, else round values.
expect "normal: ticks" "$(texts 1 "/*[local-name()='text'][@y='278.0']/text()" | paste -sd ' ')" \
  "10 12 14 16 18 20 22 24 26"
expect "two peaks: ticks" \
  "$(texts 3 "/*[local-name()='text'][@y='278.0']/text()" | paste -sd ' ')" "8 10 12 14 16 18"

# --bild leaves the rows of --ausgabe as they are (spread sqrt(0.5) / 2, by Python), and takes
# .SVG as well.
expect "JSON beside the picture" \
  "$(printf '1 2\n' | "$messreihe" --ausgabe=json --bild="$work/gross.SVG")" \
  "$(printf '[\n{"nummer": 1, "name": "-", "anzahl": 2, "fehlend": 0, "mittelwert": 1.5, "streuung": 0.3535533905932738}\n]')"
xmllint --noout "$work/gross.SVG"

# Nothing is written where the input is refused, and an old file stays as it was.
printf 'alt\n' >"$work/alt.svg"
if printf '1 x\n' | "$messreihe" --bild="$work/alt.svg" >/dev/null 2>"$work/fehler.txt"; then
  echo "FAIL: a refused input gave status 0"
  failed=1
fi
expect "the old file" "$(cat "$work/alt.svg")" "alt"
# shellcheck disable=SC1111 # the refusal's German quotes are its text
expect "the refusal" "$(cat "$work/fehler.txt")" \
  "messreihe: -:1: kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)"
# A folder that does not exist is refused before anything is read.
if "$messreihe" --bild="$work/fehlt/bild.svg" /dev/null 2>"$work/fehler.txt"; then
  echo "FAIL: a missing folder gave status 0"
  failed=1
fi
expect "a missing folder" "$(cat "$work/fehler.txt")" \
  "messreihe: $work/fehlt/bild.svg: das Bild lässt sich hier nicht schreiben: No such file or directory (--bild braucht einen Ordner, der besteht und beschreibbar ist)"
left=()
for file in "$work"/* "$work"/.[!.]*; do
  [ -e "$file" ] && [ "${file##*/}" != fehler.txt ] && left+=("${file##*/}")
done
expect "the files left" "$(printf '%s\n' "${left[@]}" | sort | paste -sd ' ')" \
  "alt.svg bericht.txt bild.png bild.svg gross.SVG rsvg.txt"
exit "$failed"

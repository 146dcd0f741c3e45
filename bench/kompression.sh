#!/usr/bin/env bash
# Sets messreihe reading a compressed file itself beside the same file decompressed by its own
# tool into a pipe, for each compression it reads: ten million values of N(20, 3), one a line
# with six significant digits (about 79 MB), packed once each by
#   gzip -6, xz -6, bzip2 -9, zstd -3, lz4 -1 (their defaults)
# Each round runs, for each of them,
#   messreihe -k FILE.EXT > /dev/null
#   TOOL -dc FILE.EXT | messreihe -k > /dev/null
# one after the other, and a gzip file of at most 1 MiB that unpacks to as many bytes (the first
# thousand values again and again, gzip -9), by name and through cat:
#   messreihe -k SMALL.gz > /dev/null
#   cat SMALL.gz | messreihe -k > /dev/null
# The table gives the medians of the wall times and the largest peak memory. It fails when the
# two give other figures than the plain file, and with --check also when messreihe on the file
# is slower than the pipe for any compression, or the small gzip file by name takes more than
# 1.25 times its time through cat (its text is parsed on every core either way).
#
# usage: bench/kompression.sh [--check] [MESSREIHE [VALUES [ROUNDS]]]
# needs: gzip, xz, bzip2, zstd, lz4, GNU time (/usr/bin/time), gawk or mawk
set -euo pipefail

# shellcheck source=bench/messen.sh
source "$(dirname "$0")/messen.sh"
begin gzip xz bzip2 zstd lz4 -- "$@"
input=$work/werte.txt
normal_values "$size" 20261226 >"$input"
"$messreihe" -k "$input" >"$work/kurz.out"

# Each compression: its name (the file's ending), how to pack, how to unpack into a pipe.
formen=("gz|gzip -6 -c|gzip -dc" "xz|xz -6 -T1 -c|xz -dc -T1" "bz2|bzip2 -9 -c|bzip2 -dc"
  "zst|zstd -q -3 -c|zstd -q -dc" "lz4|lz4 -q -1 -c|lz4 -q -dc")
for form in "${formen[@]}"; do
  IFS='|' read -r ext pack unpack <<<"$form"
  $pack "$input" >"$input.$ext"
  for log in "$work/$ext.datei" "$work/$ext.rohr"; do : >"$log"; done
  # The same figures as the plain file, from the file and from the pipe.
  if ! "$messreihe" -k "$input.$ext" | cmp -s - "$work/kurz.out" ||
    ! sh -c "$unpack"' "$1"' sh "$input.$ext" | "$messreihe" -k | cmp -s - "$work/kurz.out"; then
    echo "messreihe reads werte.txt.$ext, or $unpack's pipe, otherwise than the plain file" >&2
    exit 1
  fi
done

klein=$work/wieder.txt
awk -v n="$size" 'NR <= 1000 { l[NR] = $0 } END { for (i = 0; i < n; ++i) print l[i % 1000 + 1] }' \
  "$input" >"$klein"
gzip -9 -c "$klein" >"$klein.gz"
"$messreihe" -k "$klein" >"$work/klein.out"
: >"$work/klein.datei"
: >"$work/klein.cat"
# shellcheck disable=SC2002  # through cat, a pipe, as the rounds time it
if [ "$(wc -c <"$klein.gz")" -gt 1048576 ] || ! "$messreihe" -k "$klein.gz" | cmp -s - "$work/klein.out" ||
  ! cat "$klein.gz" | "$messreihe" -k | cmp -s - "$work/klein.out"; then
  echo "the small gzip file is over 1 MiB, or read otherwise than its plain text" >&2
  exit 1
fi

for ((round = 1; round <= rounds; ++round)); do
  measure "$work/klein.datei" sh -c 'exec "$1" -k "$2" >/dev/null' sh "$messreihe" "$klein.gz"
  measure "$work/klein.cat" sh -c 'cat "$2" | "$1" -k >/dev/null' sh "$messreihe" "$klein.gz"
  for form in "${formen[@]}"; do
    IFS='|' read -r ext _ unpack <<<"$form"
    measure "$work/$ext.datei" sh -c 'exec "$1" -k "$2" >/dev/null' sh "$messreihe" "$input.$ext"
    measure "$work/$ext.rohr" sh -c "$unpack"' "$2" | "$1" -k >/dev/null' sh "$messreihe" \
      "$input.$ext"
  done
done

echo "$size values, $(wc -c <"$input") bytes, medians of $rounds rounds, $(nproc) processors"
echo
echo "| run | wall time | peak memory |"
echo "| --- | --- | --- |"
failed=false
for form in "${formen[@]}"; do
  IFS='|' read -r ext _ unpack <<<"$form"
  datei=$(median "$work/$ext.datei")
  rohr=$(median "$work/$ext.rohr")
  echo "| \`messreihe -k FILE.$ext\` ($(wc -c <"$input.$ext") bytes) | $datei s | $(peak_mib "$work/$ext.datei") MiB |"
  echo "| \`$unpack FILE.$ext \| messreihe -k\` | $rohr s | $(peak_mib "$work/$ext.rohr") MiB |"
  if $check && ! awk -v a="$datei" -v b="$rohr" 'BEGIN { exit !(a <= b) }'; then
    echo "FAIL: messreihe on the .$ext file is slower than $unpack's pipe" >&2
    failed=true
  fi
done
klein_datei=$(median "$work/klein.datei")
klein_cat=$(median "$work/klein.cat")
echo "| \`messreihe -k SMALL.gz\` ($(wc -c <"$klein.gz") bytes, $(wc -c <"$klein") unpacked) | $klein_datei s | $(peak_mib "$work/klein.datei") MiB |"
echo "| \`cat SMALL.gz \| messreihe -k\` | $klein_cat s | $(peak_mib "$work/klein.cat") MiB |"
if $check && ! awk -v a="$klein_datei" -v b="$klein_cat" 'BEGIN { exit !(a <= 1.25 * b) }'; then
  echo "FAIL: messreihe on the small gzip file over 1.25x its time through cat" >&2
  failed=true
fi
echo
echo "the small gzip file takes $(ratio "$klein_datei" "$klein_cat")x the time through cat"
for form in "${formen[@]}"; do
  IFS='|' read -r ext _ _ <<<"$form"
  echo "the .$ext file takes $(ratio "$(median "$work/$ext.datei")" "$(median "$work/$ext.rohr")")x the time through the pipe"
done
! $failed

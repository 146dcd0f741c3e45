#!/usr/bin/env bash
# A short report of a large plain file holds at most 80 MiB of values: messreihe reads the file
# in two passes, the sums in the first, which holds the values as far as that room goes, and the
# squared deviations from the mean in the second, of those held and then of the rest read again.
# VALUES draws of N(20, 3) with six significant digits, 66 million unless given (about 520 MB).
# Each round runs
#   messreihe --kurz FILE            (two passes)
#   cat FILE | messreihe --kurz      (a pipe, read once, the values held)
# one after the other; the table gives the medians of the wall times and the largest peak
# memory. It fails when the two reports differ, and with --check also when the file has fewer
# than 500 MB or the two passes take more than 128 MiB. The time is shown, not checked: the
# second pass reads from the page cache, so it costs a parse, not a read from the disk.
#
# usage: bench/grosse-datei.sh [--check] [MESSREIHE [VALUES [ROUNDS]]]
# needs: GNU time (/usr/bin/time), awk
set -euo pipefail

# shellcheck source=bench/messen.sh
source "$(dirname "$0")/messen.sh"
default_size=66000000
begin -- "$@"
input=$work/gross.txt

normal_values "$size" 20261226 >"$input"
cat "$input" >/dev/null  # into the page cache, for both runs alike

: >"$work/zweimal"
: >"$work/gehalten"
for ((round = 1; round <= rounds; ++round)); do
  measure "$work/zweimal" "$messreihe" --kurz "$input" >"$work/zweimal.out"
  measure "$work/gehalten" sh -c 'cat "$2" | exec "$1" --kurz' sh "$messreihe" "$input" \
    >"$work/gehalten.out"
done
if ! cmp -s "$work/zweimal.out" "$work/gehalten.out"; then
  echo "the file read twice and read once give other reports:" >&2
  diff "$work/zweimal.out" "$work/gehalten.out" >&2 || true
  exit 1
fi

bytes=$(wc -c <"$input")
zweimal=$(median "$work/zweimal")
gehalten=$(median "$work/gehalten")
echo "$size values, $bytes bytes, medians of $rounds rounds, $(nproc) processors"
echo
echo "| run | wall time | peak memory |"
echo "| --- | --- | --- |"
echo "| \`messreihe --kurz FILE\` (two passes) | $zweimal s | $(peak_mib "$work/zweimal") MiB |"
echo "| \`cat FILE \| messreihe --kurz\` (values held) | $gehalten s | $(peak_mib "$work/gehalten") MiB |"
echo
echo "The two passes take $(ratio "$zweimal" "$gehalten")x the time of the values held and" \
  "$(ratio "$(peak_mib "$work/zweimal")" "$(peak_mib "$work/gehalten")")x their peak memory."

if $check; then
  failed=false
  [ "$bytes" -ge 500000000 ] || { echo "FAIL: the file has under 500 MB" >&2; failed=true; }
  [ "$(peak_mib "$work/zweimal")" -le 128 ] ||
    { echo "FAIL: the file read twice took over 128 MiB" >&2; failed=true; }
  if $failed; then
    exit 1
  fi
fi

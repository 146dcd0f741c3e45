#!/usr/bin/env bash
# Reading many files costs what reading their bytes costs: FILES files of VALUES values each
# (3000 draws of N(20, 3) with six significant digits, the same in every file) beside one file
# that holds all of them, in that order. Each round runs `messreihe --kurz` on both, one after
# the other; the table gives the medians of the wall times and the largest peak memory. It fails
# when the two reports differ, and with --check also when the many files take more than twice
# the time of the one.
#
# usage: bench/viele-dateien.sh [--check] [MESSREIHE [FILES [ROUNDS [VALUES]]]]
# needs: GNU time (/usr/bin/time), awk
set -euo pipefail

# shellcheck source=bench/messen.sh
source "$(dirname "$0")/messen.sh"
options=()
if [ "${1:-}" = --check ]; then
  options=(--check)
  shift
fi
files=${2:-4000}
values=${4:-3000}
# begin's size is not used here: the files and their values say it.
begin -- "${options[@]}" "${1:-build/release/messreihe/messreihe}" 1 "${3:-5}"

normal_values "$values" 20261223 >"$work/vorlage"
mkdir "$work/viele"
names=()
for ((i = 0; i < files; ++i)); do
  name=$(printf '%s/viele/d%05d.txt' "$work" "$i")
  cp "$work/vorlage" "$name"
  names+=("$name")
done
cat "${names[@]}" >"$work/eine.txt"

for log in "$work/eine" "$work/viele.log"; do : >"$log"; done
for ((round = 1; round <= rounds; ++round)); do
  measure "$work/eine" "$messreihe" --kurz "$work/eine.txt" >"$work/eine.out"
  measure "$work/viele.log" "$messreihe" --kurz "${names[@]}" >"$work/viele.out"
done
if ! cmp -s "$work/eine.out" "$work/viele.out"; then
  echo "one file and many files gave different reports" >&2
  diff "$work/eine.out" "$work/viele.out" >&2 || true
  exit 1
fi

eine=$(median "$work/eine")
viele=$(median "$work/viele.log")
slower=$(ratio "$viele" "$eine")
echo "$files files of $values values, $(wc -c <"$work/eine.txt") bytes in all, medians of" \
  "$rounds rounds, $(nproc) processors"
echo
echo "| run | wall time | peak memory |"
echo "| --- | --- | --- |"
echo "| \`messreihe --kurz\`, one file | $eine s | $(peak_mib "$work/eine") MiB |"
echo "| \`messreihe --kurz\`, $files files | $viele s | $(peak_mib "$work/viele.log") MiB |"
echo
echo "$files files take ${slower}x the time of one file with the same values."
if $check; then
  awk -v r="$slower" 'BEGIN { exit !(r <= 2) }' || { echo "FAIL: over 2x one file" >&2; exit 1; }
fi

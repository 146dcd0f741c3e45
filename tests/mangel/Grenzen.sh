#!/usr/bin/env bash
# messreihe under the limits of an ordinary machine: a process limit for an unprivileged user
# (prlimit --nproc with setpriv), and a cap on its address space (ulimit -v). Under a process
# limit the report must come out whole, however few threads start; under an address-space cap,
# either the report or the one line about memory, with status 1 and nothing on standard output.
# Never other figures. Needs root, for setpriv; exits 77 (skipped) otherwise.
#
# usage: tests/mangel/Grenzen.sh MESSREIHE
set -euo pipefail

if [ "$(id -u)" -ne 0 ] || ! command -v prlimit >/dev/null || ! command -v setpriv >/dev/null; then
  echo "skipped: needs root, prlimit and setpriv"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy the unprivileged user can reach, wherever the build tree is.
cp "$1" "$work/messreihe"
seq 1 1000000 >"$work/v.txt"
# Enough values that the statistics fault in their store on helpers and select on them.
seq 1 2000000 >"$work/s.txt"
awk 'NR == 150000 { print "x"; next } { print }' "$work/v.txt" >"$work/falsch.txt"

# 1 to 10^6: the mean is 500000.5, printed to six digits; the spread, sqrt(sum of (x - m)^2) / n,
# is sqrt((n^2 - 1) / 12) / sqrt(n) = 288.675...
report=$'AnzahlA=1000000\nMittelwert der Messwerte: 500000\nStreuung der Messwerte: 288.675'
# shellcheck disable=SC1111 # the refusal's German quotes are its text
refusal="messreihe: $work/falsch.txt:150000: kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)"
memory="messreihe: zu wenig Speicher für die Messwerte"
failed=0
# The same figures, or the refusal, under every limit as without one.
statistics=$("$work/messreihe" -k --statistik "$work/s.txt")

# run NAME EXPECTED-OUT EXPECTED-ERR STATUS [MEMORY-ALLOWED] -- COMMAND...
run() {
  local name=$1 out=$2 err=$3 status=$4 memory_ok=$5
  shift 6
  local got_status=0
  "$@" >"$work/out" 2>"$work/err" || got_status=$?
  local got_out got_err
  got_out=$(cat "$work/out")
  got_err=$(cat "$work/err")
  if [ "$got_status" = "$status" ] && [ "$got_out" = "$out" ] && [ "$got_err" = "$err" ]; then
    echo "ok: $name"
  elif [ "$memory_ok" = yes ] && [ "$got_status" = 1 ] && [ -z "$got_out" ] &&
    [ "$got_err" = "$memory" ]; then
    echo "ok: $name (refused: out of memory)"
  else
    echo "FAIL: $name: status $got_status, stdout:"
    head -c 300 "$work/out"
    echo "stderr:"
    head -c 300 "$work/err"
    failed=1
  fi
}

# A user id of its own, so that no other process counts against its process limit: one for each
# run, since two runs at once (two build trees tested side by side) would count each other's.
uid=$((200000 + $$ % 100000))
nobody=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
for round in 1 2 3; do
  for nproc in 1 2 3 5; do
    run "nproc=$nproc, round $round" "$report" "" 0 no -- \
      prlimit --nproc="$nproc" "${nobody[@]}" "$work/messreihe" -k "$work/v.txt"
    run "nproc=$nproc, a bad line, round $round" "" "$refusal" 1 no -- \
      prlimit --nproc="$nproc" "${nobody[@]}" "$work/messreihe" -k "$work/falsch.txt"
    run "nproc=$nproc, statistics, round $round" "$statistics" "" 0 no -- \
      prlimit --nproc="$nproc" "${nobody[@]}" "$work/messreihe" -k --statistik "$work/s.txt"
  done
  for kib in 250000 100000 50000 20000; do
    run "ulimit -v $kib, round $round" "$report" "" 0 yes -- \
      bash -c 'ulimit -v "$1" && exec "$2" -k "$3"' sh "$kib" "$work/messreihe" "$work/v.txt"
    run "ulimit -v $kib, a bad line, round $round" "" "$refusal" 1 yes -- \
      bash -c 'ulimit -v "$1" && exec "$2" -k "$3"' sh "$kib" "$work/messreihe" \
      "$work/falsch.txt"
    run "ulimit -v $kib, statistics, round $round" "$statistics" "" 0 yes -- \
      bash -c 'ulimit -v "$1" && exec "$2" -k --statistik "$3"' sh "$kib" "$work/messreihe" \
      "$work/s.txt"
  done
done
# A count guessed from the start of a file is only a hint: 2^19 values, then 600 MB of one comment
# (sparse, so cheap to make), make a guess of 2.4 GB that the cap refuses. The file must read as
# the same bytes do through a pipe, which nothing is guessed for.
awk 'BEGIN { for (i = 0; i < 524288; ++i) print 1; printf "#" }' >"$work/hinweis.txt"
truncate -s $((600 << 20)) "$work/hinweis.txt"
echo >>"$work/hinweis.txt"
hint=$'AnzahlA=524288\nMittelwert der Messwerte: 1\nStreuung der Messwerte: 0'
run "ulimit -v 2000000, a guess too large for it" "$hint" "" 0 no -- \
  bash -c 'ulimit -v 2000000 && exec "$1" -k "$2"' sh "$work/messreihe" "$work/hinweis.txt"
run "ulimit -v 2000000, the same bytes through a pipe" "$hint" "" 0 no -- \
  bash -c 'ulimit -v 2000000 && cat "$2" | "$1" -k' sh "$work/messreihe" "$work/hinweis.txt"
# A plain file that a short report reads in two passes holds at most 80 MiB of values: 2^25 of
# them, 256 MiB as doubles, the first 80 MiB held and the rest read again behind them, in at
# most 128 MiB of resident memory (a pipe of the same bytes holds them all).
# yes ends by SIGPIPE, which pipefail would take for a failure; the count below checks the file.
{ yes 1 || true; } | head -n 33554432 >"$work/dicht.txt"
dense=$'AnzahlA=33554432\nMittelwert der Messwerte: 1\nStreuung der Messwerte: 0'
run "a plain file of 2^25 values, read twice" "$dense" "" 0 no -- \
  /usr/bin/time -f %M -o "$work/rss" "$work/messreihe" -k "$work/dicht.txt"
kib=$(cat "$work/rss")
if [ "$kib" -gt 131072 ]; then
  echo "FAIL: a plain file read twice took $kib KiB, more than 128 MiB"
  failed=1
else
  echo "ok: a plain file read twice took $kib KiB"
fi
exit "$failed"

#!/usr/bin/env bash
# messreihe's progress line end to end, on a pseudo-terminal that script(1) gives it: an input
# that takes more than a second to come (two values, then after 1.6 s a third, through a pipe)
# shows the line on standard error, erased before the report, which is the same as without a
# terminal; with --still, or with standard error not a terminal, only the report comes.
#
# usage: tests/Fortschritt.sh MESSREIHE
set -euo pipefail
messreihe=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/lauf" <<'SKRIPT'
messreihe=$1
shift
{ printf '1\n2\n'; sleep 1.6; printf '6\n'; } | "$messreihe" --kurz "$@"
SKRIPT
# What the terminal got, its line ends as written (the terminal sends \r\n for \n).
on_terminal() {
  script -qefc "bash $work/lauf $messreihe $*" /dev/null </dev/null | sed 's/\r$//'
}
printf '1\n2\n6\n' | "$messreihe" --kurz >"$work/bericht"
escape=$'\e'

failed=0
fail() {
  printf 'FAIL: %s\n' "$1"
  failed=1
}

on_terminal >"$work/terminal"
# The line: 4 bytes read of a pipe's unknown size, at 2 to 4 bytes a second.
grep -qE $'\rmessreihe: 4 B gelesen, [2-4] B/s\e\\[K' "$work/terminal" ||
  fail "no progress line: $(cat -v "$work/terminal")"
# Erased, and then the report as without a terminal.
[ "$(sed 's/.*\x1b\[K//' "$work/terminal")" = "$(cat "$work/bericht")" ] ||
  fail "not the report after the line: $(cat -v "$work/terminal")"
grep -q $'\r\e\\[K'"$(head -n 1 "$work/bericht")" "$work/terminal" ||
  fail "the line not erased before the report: $(cat -v "$work/terminal")"

on_terminal --still >"$work/still"
[ "$(cat "$work/still")" = "$(cat "$work/bericht")" ] || fail "--still: $(cat -v "$work/still")"

on_terminal "2>$work/fehler" >"$work/umgeleitet"
[ "$(cat "$work/umgeleitet")" = "$(cat "$work/bericht")" ] ||
  fail "standard error to a file: $(cat -v "$work/umgeleitet")"
[ ! -s "$work/fehler" ] || fail "standard error to a file got: $(cat -v "$work/fehler")"
! grep -q "$escape" "$work/still" "$work/umgeleitet" || fail "an escape without the line"
exit "$failed"

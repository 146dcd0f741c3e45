#!/usr/bin/env bash
# Loads messreihe's bash completion, as the build makes it from the table of options, into a
# fresh bash and checks what it offers: the options for "--k", "--ku" and "-", the words of
# --ausgabe and --je, nothing for an option's argument (also one after =, as --tausender=), file
# names otherwise and after --, and every long option that `messreihe --hilfe` names.
#
# usage: tests/Vervollstaendigung.sh COMPLETION MESSREIHE
set -euo pipefail
completion=$(realpath "$1")
messreihe=$2

# The words a user has typed, the last one being completed; prints the offers, one a line.
offers() {
  bash --norc --noprofile -c '
    source "$1"
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    _messreihe
    printf "%s\n" "${COMPREPLY[@]}"
  ' sh "$completion" "$@"
}

# shellcheck source=tests/Erwartung.sh
source "$(dirname "${BASH_SOURCE[0]}")/Erwartung.sh"

expect "complete -p" "$(bash --norc -c 'source "$1"; complete -p messreihe' sh "$completion")" \
  "complete -o bashdefault -o filenames -F _messreihe messreihe"
expect "--k" "$(offers messreihe --k | sort)" "$(printf '%s\n' --kommentar --kopf --kurz)"
expect "--ku" "$(offers messreihe --ku)" "--kurz"
expect "--hi" "$(offers messreihe -d --hi | sort)" "$(printf '%s\n' --hilfe --histogramm)"
expect "-" "$(offers messreihe - | sort)" \
  "$(printf '%s\n' -d -h -k -K -l -p -s -t --ab --dezimalkomma --fehlwert --blatt --help --hilfe \
    --histogramm --kommentar --kopf --kurz --luecken --spalte --stellen --tausender --trenner \
    --version --zeichensatz --statistik --quantile --je-datei --vergleich --ausgabe --bild --still \
    --gruppe --zeit --je --zeitformat | sort)"
expect "--bi" "$(offers messreihe --bi)" "--bild"
expect "after --spalte" "$(offers messreihe --spalte '')" ""
expect "after --tausender=" "$(offers messreihe --tausender = '')" ""
expect "after --kommentar" "$(offers messreihe --kommentar '')" ""
expect "after --ausgabe" "$(offers messreihe --ausgabe '' | sort)" \
  "$(printf '%s\n' csv json jsonl tsv)"
# --ausgabe=j is split at the "=" into --ausgabe, = and j.
expect "after --ausgabe=" "$(offers messreihe --ausgabe = | sort)" \
  "$(printf '%s\n' csv json jsonl tsv)"
expect "--ausgabe=js" "$(offers messreihe --ausgabe = js | sort)" "$(printf '%s\n' json jsonl)"
expect "after --je=w" "$(offers messreihe --je = w)" "woche"
expect "after --je=" "$(offers messreihe --zeit=1 --je = | sort)" \
  "$(printf '%s\n' jahr monat stunde tag woche)"
expect "after --je" "$(offers messreihe --je '' | sort)" \
  "$(printf '%s\n' jahr monat stunde tag woche)"
expect "after --quantile" "$(offers messreihe --quantile '')" ""

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/werte.txt" "$work/weitere.csv" "$work/-alt.txt"
expect "a file name" "$(cd "$work" && offers messreihe -k werte)" "werte.txt"
expect "after --, a file that begins with -" "$(cd "$work" && offers messreihe -- werte.txt -)" \
  "-alt.txt"
expect "after --, no option's argument" "$(cd "$work" && offers messreihe -- -s wei)" "weitere.csv"
expect "after --kopf, a file" "$(cd "$work" && offers messreihe --kopf wer)" "werte.txt"
expect "after -K, a file" "$(cd "$work" && offers messreihe -K wer)" "werte.txt"
expect "after --bild, a file" "$(cd "$work" && offers messreihe --bild wei)" "weitere.csv"

# Every long option the program knows is offered.
known=$("$messreihe" --hilfe | grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u)
offered=$(offers messreihe -- | sort -u)
expect "the options of --hilfe" "$(comm -23 <(echo "$known") <(echo "$offered"))" ""
exit "$failed"

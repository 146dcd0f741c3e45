# Bash completion for messreihe: its options, long and short, and file names otherwise.
_messreihe() {
  local aktuell=${COMP_WORDS[COMP_CWORD]}
  local vorher=${COMP_WORDS[COMP_CWORD - 1]:-}
  # --ausgabe=FORMAT: bash splits the word at the "=" (COMP_WORDBREAKS).
  local nachGleich=0
  if [[ $aktuell == = ]]; then
    aktuell=
    nachGleich=1
  elif [[ $vorher == = && COMP_CWORD -ge 2 ]]; then
    vorher=${COMP_WORDS[COMP_CWORD - 2]}
    nachGleich=1
  fi
  # After --, every word is a file, whatever it begins with.
  local i
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} != -- ]] || vorher=--
  done
  # --tausender=ZEICHEN, --kopf=ZEILE, --histogramm=KLASSEN: a mark or a number, nothing to
  # offer; without the "=" these options take no argument, and a file name follows.
  if ((nachGleich)); then
    case $vorher in
      --tausender | --kopf | --histogramm)
        COMPREPLY=()
        return
        ;;
    esac
  fi
  case $vorher in
    -s | --spalte | -t | --trenner | -p | --stellen | --fehlwert | --ab | --zeichensatz | \
      --kommentar | --quantile | --blatt | --gruppe | --zeit | --zeitformat)
      # a column, a separator, a count, a marker, probabilities, a sheet: nothing to offer
      COMPREPLY=()
      return
      ;;
    --ausgabe)
      mapfile -t COMPREPLY < <(compgen -W 'tsv csv json jsonl' -- "$aktuell")
      return
      ;;
    --je)
      mapfile -t COMPREPLY < <(compgen -W 'stunde tag woche monat jahr' -- "$aktuell")
      return
      ;;
  esac
  if [[ $vorher != -- && $aktuell == -* ]]; then
    local optionen='-k --kurz -d --dezimalkomma -s --spalte -t --trenner -K --kopf --ab -l --luecken
      --kommentar --fehlwert --blatt --tausender --zeichensatz -p --stellen --histogramm --statistik
      --quantile --je-datei --gruppe --zeit --je --zeitformat --vergleich --ausgabe --bild --still
      -h --hilfe --help --version'
    mapfile -t COMPREPLY < <(compgen -W "$optionen" -- "$aktuell")
    return
  fi
  mapfile -t COMPREPLY < <(compgen -f -- "$aktuell")
}
complete -o filenames -o bashdefault -F _messreihe messreihe

# Bash completion for messreihe: its options, long and short, and file names otherwise.
_messreihe() {
  local aktuell=${COMP_WORDS[COMP_CWORD]}
  local vorher=${COMP_WORDS[COMP_CWORD - 1]:-}
  # After --, every word is a file, whatever it begins with.
  local i
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} != -- ]] || vorher=--
  done
  case $vorher in
    -s | --spalte | -t | --trenner | -p | --stellen | --fehlwert | --ab | --zeichensatz | --kommentar)
      COMPREPLY=()  # a column, a separator, a count, a marker: nothing to offer
      return
      ;;
    --ausgabe)
      mapfile -t COMPREPLY < <(compgen -W 'tsv csv json' -- "$aktuell")
      return
      ;;
  esac
  if [[ $vorher != -- && $aktuell == -* ]]; then
    local optionen='-k --kurz -d --dezimalkomma -s --spalte -t --trenner -K --kopf --ab -l --luecken
      --kommentar --fehlwert --tausender --zeichensatz -p --stellen --histogramm --statistik --je-datei
      --vergleich --ausgabe --bild --still -h --hilfe --help --version'
    mapfile -t COMPREPLY < <(compgen -W "$optionen" -- "$aktuell")
    return
  fi
  mapfile -t COMPREPLY < <(compgen -f -- "$aktuell")
}
complete -o filenames -o bashdefault -F _messreihe messreihe

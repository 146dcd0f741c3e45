#include "kommando/Vervollstaendigung.h"

#include <string_view>
#include <vector>

namespace messreihe {

namespace {

// Up to the case of the options whose argument may be left out, after an "=".
constexpr std::string_view kAnfang =
    R"(# Bash completion for messreihe: its options, long and short, and file names otherwise.
# Made by messreihe-vervollstaendigung from messreihe's table of options.
_messreihe() {
  local aktuell=${COMP_WORDS[COMP_CWORD]}
  local vorher=${COMP_WORDS[COMP_CWORD - 1]:-}
  # --ausgabe=FORMAT: bash splits the word at the "=" (COMP_WORDBREAKS).
  local nachGleich=0
  if [[ $aktuell == = ]]; then
    aktuell=
    nachGleich=1
  elif [[ $vorher == = && $COMP_CWORD -ge 2 ]]; then
    vorher=${COMP_WORDS[COMP_CWORD - 2]}
    nachGleich=1
  fi
  # After --, every word is a file, whatever it begins with.
  local i
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} != -- ]] || vorher=--
  done
  # An option whose argument may be left out takes one after "=" only; without, a file follows.
  if ((nachGleich)); then
    case $vorher in
)";

constexpr std::string_view kMitte = R"(    esac
  fi
  # An option's argument: its words; nothing where it is a column, a mark or a number; else a
  # file name.
  case $vorher in
)";

constexpr std::string_view kEnde = R"(
  if [[ $vorher != -- && $aktuell == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$optionen" -- "$aktuell")
    return
  fi
  mapfile -t COMPREPLY < <(compgen -f -- "$aktuell")
}
complete -o filenames -o bashdefault -F _messreihe messreihe
)";

// The widest line of a list of words, with a column left for the ')' or '\'' after it: the
// project's 100 columns.
constexpr std::size_t kZeilenbreite = 99;

// woerter joined by trenner, a line broken before the word that would pass kZeilenbreite and
// the next one begun with fortsetzung; anfang is what stands before them on the first line.
std::string reihe(const std::vector<std::string>& woerter, std::string_view trenner,
                  std::string_view fortsetzung, std::size_t anfang) {
  std::string text;
  std::size_t breite = anfang;
  for (const std::string& wort : woerter) {
    const std::size_t schluss = fortsetzung.find('\n');  // what ends a broken line
    if (!text.empty() && breite + trenner.size() + wort.size() + schluss > kZeilenbreite) {
      text += fortsetzung;
      breite = fortsetzung.size() - fortsetzung.rfind('\n') - 1;
    } else if (!text.empty()) {
      text += trenner;
      breite += trenner.size();
    }
    text += wort;
    breite += wort.size();
  }
  return text;
}

// The names an option is written with: -s, --spalte.
std::vector<std::string> namen(const Optionseintrag& eintrag) {
  std::vector<std::string> alle;
  if (eintrag.kurz != 0) {
    alle.push_back({'-', eintrag.kurz});
  }
  for (const char* name : {eintrag.name, eintrag.auchName}) {
    if (name != nullptr) {
      alle.push_back(std::string("--") + name);
    }
  }
  return alle;
}

// One branch of a case, einzug spaces in: for the options written so, what bash is to offer.
std::string zweig(const std::vector<std::string>& geschrieben, std::size_t einzug,
                  std::string_view angebot) {
  const std::string darunter(einzug + 2, ' ');
  std::string text(einzug, ' ');
  text += reihe(geschrieben, " | ", " | \\\n" + darunter, einzug);
  for (const std::string_view zeile :
       {std::string_view(")"), angebot, std::string_view("return")}) {
    text += zeile;
    text += '\n';
    text += darunter;
  }
  text += ";;\n";
  return text;
}

// The case's branches for the options with an argument of that kind, einzug spaces in: one for
// those with nothing to offer, one for each list of words; file names need none.
std::string zweige(Optionsliste optionen, Argument art, std::size_t einzug) {
  std::vector<std::string> ohne;
  std::string woerter;
  for (const Optionseintrag& eintrag : optionen) {
    if (eintrag.argument != art) {
      continue;
    }
    std::vector<std::string> geschrieben = namen(eintrag);
    if (art == Argument::Wahl && eintrag.kurz != 0) {  // -K takes no argument
      geschrieben.erase(geschrieben.begin());
    }
    if (eintrag.ergaenzung == Ergaenzung::Nichts) {
      ohne.insert(ohne.end(), geschrieben.begin(), geschrieben.end());
    } else if (eintrag.ergaenzung == Ergaenzung::Woerter) {
      std::string angebot = "mapfile -t COMPREPLY < <(compgen -W '";
      angebot += eintrag.woerter;
      angebot += "' -- \"$aktuell\")";
      woerter += zweig(geschrieben, einzug, angebot);
    }
  }
  return ohne.empty() ? woerter : zweig(ohne, einzug, "COMPREPLY=()") + woerter;
}

}  // namespace

std::string vervollstaendigung(Optionsliste optionen) {
  std::vector<std::string> alle;
  for (const Optionseintrag& eintrag : optionen) {
    const std::vector<std::string> geschrieben = namen(eintrag);
    alle.insert(alle.end(), geschrieben.begin(), geschrieben.end());
  }
  constexpr std::string_view kListe = "  esac\n  local optionen='";
  return std::string(kAnfang) + zweige(optionen, Argument::Wahl, 6) + std::string(kMitte) +
         zweige(optionen, Argument::Pflicht, 4) + std::string(kListe) +
         reihe(alle, " ", "\n    ", kListe.size() - kListe.find('\n') - 1) + "'" +
         std::string(kEnde);
}

}  // namespace messreihe

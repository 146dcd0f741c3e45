#include "kommando/Hilfe.h"

#include <unistd.h>

#include <algorithm>

#include "basis/EinAus.h"
#include "basis/Woerter.h"

namespace messreihe {

namespace {

// The column of the options' texts; names that reach it push the text two columns on, and
// names that would push it past kWeitesteSpalte put it on the next line.
constexpr std::size_t kTextSpalte = 24;
constexpr std::size_t kWeitesteSpalte = 27;

// The names of an entry as --hilfe shows them: "-K, --kopf[=ZEILE]", "--ab=ZEILE".
std::string namen(const Optionseintrag& eintrag) {
  std::string text = eintrag.kurz != 0 ? std::string{'-', eintrag.kurz, ',', ' '} : "";
  text += std::string("--") + eintrag.name;
  if (eintrag.auchName != nullptr) {
    text += std::string(", --") + eintrag.auchName;
  }
  // Without a placeholder, the words themselves: stunde|tag|...
  const std::string platzhalter =
      !eintrag.platzhalter.empty() ? std::string(eintrag.platzhalter) : zurWahl(eintrag.woerter);
  if (eintrag.argument == Argument::Pflicht) {
    text += "=" + platzhalter;
  } else if (eintrag.argument == Argument::Wahl) {
    text += "[=" + platzhalter + "]";
  }
  return text;
}

// The text beside the names, which end at column ende: its lines under each other.
std::string textNeben(std::size_t ende, std::string_view text) {
  std::string zeilen;
  if (ende < kTextSpalte) {
    zeilen = std::string(kTextSpalte - ende, ' ');
  } else if (ende + 2 <= kWeitesteSpalte) {
    zeilen = "  ";
  } else {
    zeilen = "\n" + std::string(kTextSpalte, ' ');
  }
  for (std::size_t umbruch = text.find('\n'); umbruch != std::string_view::npos;
       umbruch = text.find('\n')) {
    zeilen += std::string(text.substr(0, umbruch)) + "\n" + std::string(kTextSpalte, ' ');
    text.remove_prefix(umbruch + 1);
  }
  return zeilen + std::string(text) + "\n";
}

}  // namespace

std::string optionsHilfe(Optionsliste optionen) {
  std::string hilfe;
  for (const Optionseintrag* eintrag = optionen.begin(); eintrag != optionen.end();) {
    std::string zeile = (eintrag->kurz != 0 ? "  " : "      ") + namen(*eintrag);
    const std::string_view text = eintrag->hilfe;
    // the entries without a text of their own beside it: --zeit=SPALTE --je=...
    for (++eintrag; eintrag != optionen.end() && eintrag->hilfe.empty(); ++eintrag) {
      zeile += " " + namen(*eintrag);
    }
    hilfe += zeile + textNeben(zeile.size(), text);
  }
  return hilfe;
}

std::string hilfe() {
  return "Aufruf: messreihe [OPTION]... [DATEI]...\n"
         "Liest Messwerte aus jeder DATEI und schreibt ihre Anzahl, die Werte, ihren\n"
         "Mittelwert und ihre Streuung. Ohne DATEI, und wo DATEI - ist, liest es die\n"
         "Standardeingabe. Optionen dürfen überall stehen; nach -- ist alles eine DATEI.\n"
         "Streuung: √(Σ(x − m)²) / n, keine Standardabweichung (die gibt --statistik).\n"
         "\n"
         "Werte trennen Leerzeichen, Tabulatoren, Zeilenenden und „;“; # leitet einen\n"
         "Kommentar bis zum Zeilenende ein. Mit --spalte ist jede Zeile ein Datensatz\n"
         "aus Feldern, und gelesen werden die gewählten; # beginnt dann nur über der\n"
         "Kopfzeile (ohne: über dem ersten Datensatz) einen Kommentar.\n"
         "\n" +
         optionsHilfe(optionstabelle()) +
         "\n"
         "Status: 0 bei Erfolg, 1 bei einem Fehler, 2 bei einer falschen Option.\n";
}

std::string version(std::string_view nummer, std::string_view copyright) {
  // GNU's form: name and version, copyright, licence, no warranty.
  return "messreihe " + std::string(nummer) + "\n" + std::string(copyright) +
         "\n"
         "Lizenz MIT: <https://opensource.org/license/mit>\n"
         "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
         "Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.\n";
}

void schreibeHinweis() {
  // A diagnostic has nowhere to report its own failure.
  schreibeAlles(STDERR_FILENO, {"„messreihe --hilfe“ gibt weitere Informationen.\n"});
}

}  // namespace messreihe

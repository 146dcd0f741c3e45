#include "kommando/Optionen.h"

#include <getopt.h>

#include <algorithm>

#include "basis/Meldung.h"
#include "kommando/Argumente.h"
#include "kommando/Optionstabelle.h"
#include "kommando/Pruefung.h"

namespace messreihe {

namespace {

// getopt_long's value of an option without a short form: past every char.
constexpr int kOhneKurzform = 256;

// getopt_long's value of an entry: its letter, else a number of its own.
int wert(const Optionseintrag& eintrag, std::size_t stelle) {
  return eintrag.kurz != 0 ? eintrag.kurz : kOhneKurzform + static_cast<int>(stelle);
}

// getopt_long's array, from the table: each name of an entry with the entry's value; ends in
// the zero entry getopt_long wants.
const std::vector<option>& langeOptionen() {
  static const std::vector<option> lang = [] {
    std::vector<option> liste;
    const Optionsliste tabelle = optionstabelle();
    for (std::size_t i = 0; i < tabelle.anzahl; ++i) {
      const Optionseintrag& eintrag = tabelle.anfang[i];
      const int art = eintrag.argument == Argument::Pflicht ? required_argument
                      : eintrag.argument == Argument::Wahl  ? optional_argument
                                                            : no_argument;
      for (const char* name : {eintrag.name, eintrag.auchName}) {
        if (name != nullptr) {
          liste.push_back({name, art, nullptr, wert(eintrag, i)});
        }
      }
    }
    liste.push_back({nullptr, 0, nullptr, 0});
    return liste;
  }();
  return lang;
}

// getopt's string of the short forms: ':' first, so that a missing argument is told apart;
// a letter whose long form may leave its argument out takes none (-K).
const std::string& kurzeOptionen() {
  static const std::string kurz = [] {
    std::string text = ":";
    for (const Optionseintrag& eintrag : optionstabelle()) {
      if (eintrag.kurz != 0) {
        text += eintrag.kurz;
        text += eintrag.argument == Argument::Pflicht ? ":" : "";
      }
    }
    return text;
  }();
  return kurz;
}

// The entry of getopt_long's answer; nullptr for none (a wrong option).
const Optionseintrag* eintragZu(int antwort) {
  const Optionseintrag* const anfang = optionstabelle().begin();
  for (std::size_t i = 0; i < optionstabelle().anzahl; ++i) {
    if (wert(anfang[i], i) == antwort) {
      return anfang + i;
    }
  }
  return nullptr;
}

// The long options name may mean: the one of that name, else every one it abbreviates, those
// with a short form first. (Two lists, not std::stable_partition, whose buffer comes from the
// nothrow operator new that the program's own operator delete does not match.)
std::vector<const option*> gemeinte(std::string_view name) {
  std::vector<const option*> mitKurzform;
  std::vector<const option*> ohneKurzform;
  for (const option& lang : langeOptionen()) {
    if (lang.name != nullptr && lang.name == name) {
      return {&lang};
    }
    if (lang.name != nullptr && std::string_view(lang.name).rfind(name, 0) == 0) {
      (lang.val < kOhneKurzform ? mitKurzform : ohneKurzform).push_back(&lang);
    }
  }
  mitKurzform.insert(mitKurzform.end(), ohneKurzform.begin(), ohneKurzform.end());
  return mitKurzform;
}

// What is wrong with the long option getopt did not take ("--h", "--kurz=1", "--spalte"). getopt
// tells an ambiguous abbreviation from an unknown name only in its English messages, so the
// table decides.
std::string falscheLangeOption(int antwort, std::string_view geschrieben) {
  const std::string_view name = geschrieben.substr(2, geschrieben.find('=') - 2);
  const std::vector<const option*> kandidaten = gemeinte(name);
  const auto anders = [&kandidaten](const option* lang) {
    return lang->val != kandidaten.front()->val;
  };
  if (kandidaten.empty()) {
    return "ungültige Option „" + sichtbar(geschrieben) + "“";
  }
  if (std::any_of(kandidaten.begin(), kandidaten.end(), anders)) {
    std::string text = "Option „--" + sichtbar(name) + "“ ist mehrdeutig: ";
    for (std::size_t i = 0; i < kandidaten.size(); ++i) {
      text += i == 0 ? "" : i + 1 < kandidaten.size() ? ", " : " oder ";
      text += std::string("„--") + kandidaten[i]->name + "“";
    }
    return text;
  }
  const std::string voll = std::string("„--") + kandidaten.front()->name + "“";
  return antwort == ':' ? "Option " + voll + " braucht ein Argument"
                        : "Option " + voll + " erlaubt kein Argument";
}

// The option getopt did not take, as the user wrote it. naechstes is where getopt began to look
// for it: an element before that, or a file it skipped, is not the one.
std::string falscheOption(int option, char** argv, int naechstes) {
  const std::string_view zuletzt = argv[optind - 1];
  if (optind - 1 >= naechstes && zuletzt.rfind("--", 0) == 0) {
    return falscheLangeOption(option, zuletzt);
  }
  const std::string falsch{'-', static_cast<char>(optopt)};
  return option == ':' ? "Option „" + sichtbar(falsch) + "“ braucht ein Argument"
                       : "ungültige Option „" + sichtbar(falsch) + "“";
}

// The operands: the inputs, standard input when there are none.
void nimmDateien(int argc, char** argv, Optionen& optionen) {
  for (int i = optind; i < argc; ++i) {
    optionen.dateien.emplace_back(argv[i]);
  }
  if (optionen.dateien.empty()) {
    optionen.dateien.emplace_back("-");
  }
}

}  // namespace

// Options anywhere until --, as getopt_long permutes them; under POSIXLY_CORRECT up to the
// first file, as GNU programs have it.
Befehl leseOptionen(int argc, char** argv, Optionen& optionen, std::string& fehler) {
  opterr = 0;  // getopt's own messages are English; the program writes its own
  optind = 0;  // from the start, also when asked again
  for (;;) {
    const int naechstes = std::max(optind, 1);
    const int antwort =
        getopt_long(argc, argv, kurzeOptionen().c_str(), langeOptionen().data(), nullptr);
    if (antwort == -1) {
      nimmDateien(argc, argv, optionen);
      if (!optionen.lesart.trennung.eigenesZeichen()) {  // without -t
        optionen.lesart.trennung = Trennung::ausDatei();
      }
      leseFehlwerteWieWerte(optionen.lesart);
      fehler = pruefeZusammen(optionen);
      return fehler.empty() ? Befehl::Bericht : Befehl::Falsch;
    }
    const Optionseintrag* const eintrag = eintragZu(antwort);
    if (eintrag == nullptr) {
      fehler = falscheOption(antwort, argv, naechstes);
      return Befehl::Falsch;
    }
    if (eintrag->setze == nullptr) {
      return eintrag->befehl;
    }
    fehler = eintrag->setze(optarg, optionen);
    if (!fehler.empty()) {
      return Befehl::Falsch;
    }
  }
}

}  // namespace messreihe

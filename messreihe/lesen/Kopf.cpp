#include "lesen/Kopf.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basis/Meldung.h"
#include "lesen/Felder.h"

namespace messreihe {

namespace {

std::string_view ohneLeere(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// Whether a header name begins with the name as a user types it short: "Luftdruck" for
// "Luftdruck [hPa]", "Temp" for "Temp, °C (LGR S/N: 20512345)", but not "Temp" for "Tempo".
bool beginntMit(std::string_view feld, std::string_view name) {
  if (feld.size() <= name.size() || feld.compare(0, name.size(), name) != 0) {
    return false;
  }
  const auto danach = static_cast<unsigned char>(feld[name.size()]);
  const bool buchstabeOderZiffer = (danach >= '0' && danach <= '9') ||
                                   (danach >= 'A' && danach <= 'Z') ||
                                   (danach >= 'a' && danach <= 'z') || danach >= 0x80U;
  return !buchstabeOderZiffer;
}

std::string liste(const std::vector<std::string>& namen, const std::vector<std::size_t>& felder) {
  std::string text;
  for (std::size_t i = 0; i < felder.size(); ++i) {
    text += i == 0 ? "" : i + 1 < felder.size() ? ", " : " und ";
    text += "„" + sichtbar(namen[felder[i]]) + "“ (Spalte " + std::to_string(felder[i] + 1) + ")";
  }
  return text;
}

bool lehneAb(std::string text, Ablehnung& grund,
             Ablehnung::Namenort namenOrt = Ablehnung::Namenort::Keiner) {
  grund.fall = Ablehnung::Fall::Kopf;
  grund.grund = std::move(text);
  grund.namenOrt = namenOrt;
  return false;
}

// The field that the header names so, from 0, into feld, where there is one; else false, with
// what is wrong in grund: no such name, or two fields of that name, between which only a number
// can choose. A name matches a field exactly, blanks around it aside, or else the one field that
// begins with it followed by a byte that is no letter or digit.
bool findeName(const std::vector<std::string>& namen, std::string_view ungetrimmt,
               std::size_t& feld, Ablehnung& grund) {
  const std::string_view name = ohneLeere(ungetrimmt);
  std::vector<std::size_t> gleich;
  std::vector<std::size_t> beginnend;
  for (std::size_t i = 0; i < namen.size(); ++i) {
    if (namen[i] == name) {
      gleich.push_back(i);
    } else if (beginntMit(namen[i], name)) {
      beginnend.push_back(i);
    }
  }
  if (gleich.size() > 1) {
    return lehneAb("Spalte „" + sichtbar(name) + "“ steht zweimal in der Kopfzeile, als Spalte " +
                       std::to_string(gleich[0] + 1) + " und " + std::to_string(gleich[1] + 1) +
                       "; eine Nummer wählt eine davon",
                   grund);
  }
  if (gleich.empty() && beginnend.size() > 1) {
    return lehneAb("Spalte „" + sichtbar(name) + "“ ist mehrdeutig: " + liste(namen, beginnend) +
                       "; der ganze Name oder eine Nummer wählt eine davon",
                   grund);
  }
  if (gleich.empty() && beginnend.empty()) {
    // The first few names, enough to see what the line is; a wide one is not listed whole.
    constexpr std::size_t kGezeigt = 5;
    std::string vorhanden;
    for (std::size_t i = 0; i < namen.size() && i < kGezeigt; ++i) {
      vorhanden += (vorhanden.empty() ? "„" : ", „") + sichtbar(namen[i]) + "“";
    }
    if (namen.size() > kGezeigt) {
      vorhanden += " und " + std::to_string(namen.size() - kGezeigt) + " weitere";
    }
    return lehneAb("keine Spalte „" + sichtbar(name) + "“ in der Kopfzeile; " +
                       (namen.empty() ? "sie ist leer" : "sie hat " + vorhanden),
                   grund, Ablehnung::Namenort::Anderswo);
  }
  feld = gleich.empty() ? beginnend.front() : gleich.front();
  return true;
}

// Whether the header has each of the columns from erste on, teile of them.
bool hatAlle(const std::vector<std::string>& namen, const std::vector<Spaltenangabe>& spalten,
             const Ganzname& ganz) {
  std::size_t feld = 0;
  Ablehnung grund;
  return std::all_of(spalten.begin() + static_cast<std::ptrdiff_t>(ganz.erste),
                     spalten.begin() + static_cast<std::ptrdiff_t>(ganz.erste + ganz.teile),
                     [&](const Spaltenangabe& teil) {
                       return teil.nummer > 0 || findeName(namen, teil.name, feld, grund);
                     });
}

// One column where the header has the whole argument as a name; failing that, the list where
// the header has its parts; failing both, the whole argument where a name begins with it.
bool istGanzerName(const std::vector<std::string>& namen, const std::vector<Spaltenangabe>& spalten,
                   const Ganzname& ganz) {
  const std::string_view name = ohneLeere(ganz.name);
  if (std::find(namen.begin(), namen.end(), name) != namen.end()) {
    return true;
  }
  std::size_t feld = 0;
  Ablehnung grund;
  return !hatAlle(namen, spalten, ganz) && findeName(namen, ganz.name, feld, grund);
}

// The option that selected the column at index of the selection: the key's parts come last.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a place in the selection and its size
std::string_view optionDerSpalte(const Lesart& lesart, std::size_t index, std::size_t angaben) {
  const std::size_t ersterTeil = angaben - std::min(lesart.gruppen.size(), angaben);
  if (index < ersterTeil) {
    return "--spalte";
  }
  return lesart.gruppen[index - ersterTeil].zeit ? "--zeit" : "--gruppe";
}

// Where a number typed as digits is also the name of another field (Keysight's x-axis,1,2): both
// readings, and the form of option that takes each, "" where it is none's name. Only the exact
// name counts.
std::string auchEinName(const std::vector<std::string>& namen, std::size_t nummer,
                        std::string_view option) {
  const std::string ziffern = std::to_string(nummer);
  std::size_t feld = 0;
  while (feld < namen.size() && (namen[feld] != ziffern || feld + 1 == nummer)) {
    ++feld;
  }
  if (feld == namen.size()) {
    return "";
  }
  const std::string alsNummer =
      nummer <= namen.size()
          ? "Spalte " + ziffern + " („" + sichtbar(namen[nummer - 1]) + "“)"
          : "Spalte " + ziffern + " (die Kopfzeile hat " + std::to_string(namen.size()) + ")";
  return "„" + ziffern + "“ ist Nummer und Name: " + alsNummer + " oder die Spalte „" + ziffern +
         "“ (Spalte " + std::to_string(feld + 1) + "); " + std::string(option) + "=#" + ziffern +
         " wählt die Nummer, " + std::string(option) + "='\"" + ziffern + "\"' den Namen";
}

}  // namespace

std::vector<Spaltenangabe> entscheideSpalten(const Lesart& lesart,
                                             const std::vector<std::string>& namen) {
  std::vector<Spaltenangabe> angaben;
  std::size_t i = 0;
  for (const Ganzname& ganz : lesart.ganzeNamen) {
    angaben.insert(angaben.end(), lesart.spalten.begin() + static_cast<std::ptrdiff_t>(i),
                   lesart.spalten.begin() + static_cast<std::ptrdiff_t>(ganz.erste));
    if (istGanzerName(namen, lesart.spalten, ganz)) {
      angaben.push_back({0, ganz.name});
      i = ganz.erste + ganz.teile;
    } else {
      i = ganz.erste;
    }
  }
  angaben.insert(angaben.end(), lesart.spalten.begin() + static_cast<std::ptrdiff_t>(i),
                 lesart.spalten.end());
  return angaben;
}

void folgeDemKopf(Lesart& lesart, const Spaltenwahl& wahl) {
  if (!lesart.ganzeNamen.empty() && wahl.kopfFelder > 0) {
    lesart.spalten = wahl.angaben;
    lesart.ganzeNamen.clear();
  }
}

Spaltenwahl ohneKopf(const std::vector<Spaltenangabe>& angaben) {
  Spaltenwahl wahl;
  for (const Spaltenangabe& spalte : angaben) {
    wahl.feldnummern.push_back(spalte.nummer > 0 ? spalte.nummer - 1 : Spaltenwahl::kUngenannt);
    wahl.namen.emplace_back(spalte.name);
  }
  wahl.angaben = angaben;
  return wahl;
}

bool loeseKopf(const std::string& kopfzeile, const Lesart& lesart, const Trennung& trennung,
               Spaltenwahl& wahl, Ablehnung& grund) {
  if (kopfzeile.size() > kMaxZeilenLaenge) {
    return lehneAb("die Kopfzeile ist länger als " + alsGroesse(kMaxZeilenLaenge), grund);
  }
  std::vector<std::string> namen;
  Ablehnung quote;
  if (!teileZeile(kopfzeile, trennung, namen, quote)) {
    return lehneAb("Kopfzeile: " + quote.grund, grund);
  }
  wahl = ohneKopf(lesart.ganzeNamen.empty() ? lesart.spalten : entscheideSpalten(lesart, namen));
  wahl.kopfFelder = namen.size();
  wahl.kopfBenannt = namen.size();
  while (wahl.kopfBenannt > 0 && namen[wahl.kopfBenannt - 1].empty()) {
    --wahl.kopfBenannt;
  }
  for (std::size_t i = 0; i < wahl.angaben.size(); ++i) {
    const Spaltenangabe& spalte = wahl.angaben[i];
    if (spalte.nummer == 0 && !findeName(namen, spalte.name, wahl.feldnummern[i], grund)) {
      return false;
    }
    std::string zweifach =
        spalte.nummer == 0 || spalte.nurNummer
            ? ""
            : auchEinName(namen, spalte.nummer, optionDerSpalte(lesart, i, wahl.angaben.size()));
    if (!zweifach.empty()) {
      return lehneAb(std::move(zweifach), grund);
    }
    wahl.namen[i] = wahl.feldnummern[i] < namen.size() ? namen[wahl.feldnummern[i]] : "";
  }
  return true;
}

}  // namespace messreihe

#include "kommando/Lauf.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "basis/EinAus.h"
#include "basis/Fortschritt.h"
#include "basis/Helfer.h"
#include "basis/Meldung.h"
#include "basis/Zieldatei.h"
#include "bericht/Aufnahme.h"
#include "bericht/Bericht.h"
#include "bericht/Reihe.h"
#include "kommando/Argumente.h"
#include "lesen/Ablehnung.h"
#include "lesen/Eingabe.h"
#include "lesen/Kopf.h"

namespace messreihe {

namespace {

// Where the reader's values go: into the series of one group of inputs, one a column, appended
// to the series before them once the reading says how many columns there are.
class Sammlung : public Empfaenger {
 public:
  Sammlung(std::deque<Reihe>& ziele, Helferschar& schar)
      : reihen(ziele), erste(ziele.size()), helfer(schar) {}

  void erwarte(std::size_t mehr) override {
    if (!aufnahme) {
      erwartet += mehr;
      return;
    }
    for (std::size_t k = erste; k < reihen.size(); ++k) {
      reihen[k].erwarte(mehr);
    }
  }
  void spalten(const Spaltenwahl& wahl) override {
    ersteWahl = wahl;
    bereite(std::max<std::size_t>(wahl.felder.size(), 1));
  }
  void nimm(const Werteschub& werte) override {
    bereite(werte.size());
    aufnahme->nimm(werte);
  }
  void fehlen(const Fehlende& anzahl) override {
    bereite(anzahl.size());
    for (std::size_t k = 0; k < anzahl.size() && erste + k < reihen.size(); ++k) {
      reihen[erste + k].fehlend += anzahl[k];
    }
  }

  [[nodiscard]] const Spaltenwahl& wahl() const { return ersteWahl; }

 private:
  // The series, spalten of them, once: the first batch, or the columns told at the reading's
  // end (also when no input held a value), says how many.
  void bereite(std::size_t spalten) {
    if (aufnahme) {
      return;
    }
    reihen.resize(erste + spalten);
    aufnahme.emplace(reihen, Aufnahme::Bereich{erste, spalten}, helfer);
    erwarte(std::exchange(erwartet, 0));
  }

  std::deque<Reihe>& reihen;
  const std::size_t erste;
  Helferschar& helfer;
  std::size_t erwartet = 0;  // told before the number of columns was known
  std::optional<Aufnahme> aufnahme;
  Spaltenwahl ersteWahl;
};

// The width of the terminal that datei is, in columns; 0 where it is none or does not say.
std::size_t fensterBreite(int datei) {
  winsize fenster{};
  return isatty(datei) != 0 && ioctl(datei, TIOCGWINSZ, &fenster) == 0 ? fenster.ws_col
                                                                       : std::size_t{0};
}

// The terminal's width when standard output is one, else COLUMNS when it is a number, else 80.
std::size_t ausgabeBreite() {
  if (const std::size_t fenster = fensterBreite(STDOUT_FILENO); fenster > 0) {
    return fenster;
  }
  const char* spalten = std::getenv("COLUMNS");  // NOLINT(concurrency-mt-unsafe): no thread yet
  int breite = 0;
  if (spalten != nullptr && leseZahl(spalten, 100000, breite)) {
    return static_cast<std::size_t>(breite);
  }
  return 80;
}

// The bytes of the inputs when all are plain files, else 0: a pipe's size is not known.
std::uint64_t eingabeGroesse(const std::vector<std::string>& dateien) {
  std::uint64_t summe = 0;
  for (const std::string& datei : dateien) {
    struct stat daten {};
    const int gelesen = datei == "-" ? fstat(STDIN_FILENO, &daten) : stat(datei.c_str(), &daten);
    if (gelesen != 0 || !S_ISREG(daten.st_mode)) {
      return 0;
    }
    summe += static_cast<std::uint64_t>(daten.st_size);
  }
  return summe;
}

// The progress line on standard error while the inputs are read, where that is a terminal and
// --still does not say otherwise. None where no thread can be had: it is no fault.
void zeigeFortschritt(const Optionen& optionen, std::optional<Fortschrittsfaden>& faden) {
  if (optionen.still || isatty(STDERR_FILENO) == 0) {
    return;
  }
  const std::size_t breite = fensterBreite(STDERR_FILENO);
  const auto anfang = std::chrono::steady_clock::now();
  Fortschritt::Quellen quellen{
      [](std::string_view text) { schreibeAlles(STDERR_FILENO, {text}); }, gelesenBisher,
      [anfang] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
      }};
  try {
    faden.emplace(Fortschritt(std::move(quellen), eingabeGroesse(optionen.dateien), breite));
  } catch (const std::system_error&) {
  }
}

// The names of one series: of the file datei with --je-datei (else nullptr), of the column
// spalte of wahl with --spalte (else wahl is nullptr).
Reihentitel einTitel(const std::string* datei, const Spaltenwahl* wahl, std::size_t spalte) {
  Reihentitel titel;
  if (datei != nullptr) {
    titel.ueberschrift = "Datei: " + sichtbar(*datei);
    titel.name = *datei;
    titel.pruefName = "Datei " + sichtbar(*datei);
  }
  if (wahl != nullptr) {
    const char* const zwischen = datei != nullptr ? ", " : "";
    titel.ueberschrift.append(zwischen).append(spaltenUeberschrift(*wahl, spalte, true));
    titel.pruefName.append(zwischen).append(spaltenName(*wahl, spalte));
    titel.datei = datei != nullptr ? *datei : "";
    const std::size_t feld = wahl->felder[spalte];
    titel.spalte = feld == Spaltenwahl::kUngenannt ? 0 : feld + 1;
    titel.name = wahl->namen[spalte];
  }
  return titel;
}

// The names of each series: a column, a file (--je-datei), or a file's column. Each group of
// inputs has its columns' series, one after the other, as many as its wahl has columns.
std::vector<Reihentitel> titel(const Optionen& optionen, const std::vector<Spaltenwahl>& wahlen,
                               std::size_t anzahl) {
  const bool spalten = !optionen.lesart.spalten.empty();
  const bool jeDatei = optionen.jeDatei;
  std::string alleDateien;  // the name of the only series without columns
  for (const std::string& datei : optionen.dateien) {
    alleDateien.append(alleDateien.empty() ? "" : ", ").append(datei);
  }
  std::vector<Reihentitel> liste(anzahl);
  std::size_t gruppe = 0;
  std::size_t spalte = 0;
  for (std::size_t k = 0; k < anzahl; ++k, ++spalte) {
    if (spalte == std::max<std::size_t>(wahlen[gruppe].felder.size(), 1)) {
      ++gruppe;
      spalte = 0;
    }
    const std::string& datei = optionen.dateien[jeDatei ? gruppe : 0];
    Reihentitel& titel = liste[k] =
        einTitel(jeDatei ? &datei : nullptr, spalten ? &wahlen[gruppe] : nullptr, spalte);
    if (anzahl == 1 && !jeDatei) {  // a single series has no heading
      titel.ueberschrift.clear();
      titel.alleinName = spalten ? spaltenUeberschrift(wahlen[gruppe], spalte, false) : alleDateien;
    }
    if (!jeDatei && !spalten) {
      titel.name = alleDateien;
    }
  }
  return liste;
}

// Why the picture's file could not be written, with what to do.
std::string bildFehler(const std::string& pfad, int grund) {
  return sichtbar(pfad) + ": das Bild lässt sich hier nicht schreiben: " + std::strerror(grund) +
         " (--bild braucht einen Ordner, der besteht und beschreibbar ist)";
}

// Reads the inputs into their series, a group of inputs after the other: all together, or with
// --je-datei each alone; wahlen gets each group's columns. The progress line shows while it
// reads and is erased by its end. "" when all was read, else the message.
std::string liesAlle(const Optionen& optionen, Helferschar& helferschar, std::size_t faeden,
                     std::deque<Reihe>& reihen, std::vector<Spaltenwahl>& wahlen) {
  std::vector<std::vector<std::string>> gruppen;
  if (optionen.jeDatei) {
    for (const std::string& datei : optionen.dateien) {
      gruppen.push_back({datei});
    }
  } else {
    gruppen.push_back(optionen.dateien);
  }
  wahlen.resize(gruppen.size());
  Lesart lesart = optionen.lesart;
  std::optional<Fortschrittsfaden> fortschritt;
  zeigeFortschritt(optionen, fortschritt);
  for (std::size_t g = 0; g < gruppen.size(); ++g) {
    Sammlung sammlung(reihen, helferschar);
    std::string meldung =
        leseEingaben(gruppen[g], lesart, {std::size_t{1} << 20U, faeden, &helferschar}, sammlung);
    if (!meldung.empty()) {
      return meldung;
    }
    wahlen[g] = sammlung.wahl();
    folgeDemKopf(lesart, wahlen[g]);  // for the groups after it too
  }
  return "";
}

// The exit status after a write that gave grund (0: every byte went out).
int nachDemSchreiben(int grund) {
  if (grund != 0) {
    melde("Schreibfehler: ", std::strerror(grund));
    return 1;
  }
  return 0;
}

}  // namespace

int berichte(const Optionen& optionen) {
  // The picture's file is made first, so that a path that cannot be written is refused before
  // any input is read; it takes the picture's bytes only once the report can be written.
  std::optional<Zieldatei> bild;
  if (!optionen.bericht.bild.empty()) {
    bild.emplace(optionen.bericht.bild);
    if (bild->fehler() != 0) {
      melde(bildFehler(optionen.bericht.bild, bild->fehler()));
      return 1;
    }
  }
  // The helpers of the whole run: never more threads than the machine has, whatever the
  // number of columns, files or histograms asks for.
  const unsigned prozessoren = std::max(1U, std::thread::hardware_concurrency());
  Helferschar helferschar(prozessoren);
  // Beyond twelve threads the adding, which is serial, is the bound (records, whose fields cost
  // more to find than a list's values, still gain from the last four).
  const std::size_t faeden = std::min(12U, prozessoren);
  std::deque<Reihe> reihen;
  std::vector<Spaltenwahl> wahlen;
  const std::string meldung = liesAlle(optionen, helferschar, faeden, reihen, wahlen);
  if (!meldung.empty()) {
    melde(meldung);
    return 1;
  }
  if (optionen.bericht.vergleich && reihen.size() < 2) {  // a header named one column whole
    melde(kVergleichOhneZweite);
    return 1;
  }
  Berichtsart art = optionen.bericht;
  if (art.histogramm && art.format == Format::Bericht) {
    art.breite = ausgabeBreite();
  }
  Berichte bericht(reihen, art, helferschar, faeden);
  const std::string fehler = bericht.bereiteVor(titel(optionen, wahlen, reihen.size()));
  if (!fehler.empty()) {
    melde(fehler);
    return 1;
  }
  if (bild) {
    if (const int grund = bild->schreibe(bericht.bild()); grund != 0) {
      melde(bildFehler(optionen.bericht.bild, grund));
      return 1;
    }
  }
  return nachDemSchreiben(bericht.schreibe(STDOUT_FILENO));
}

int gibAus(std::string_view text) { return nachDemSchreiben(schreibeAlles(STDOUT_FILENO, {text})); }

}  // namespace messreihe

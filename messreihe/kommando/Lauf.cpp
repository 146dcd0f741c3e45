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
#include "kommando/Sammlung.h"
#include "kommando/Titel.h"
#include "kommando/Zweipass.h"
#include "lesen/Ablehnung.h"
#include "lesen/Eingabe.h"
#include "lesen/Gruppen.h"
#include "lesen/Kopf.h"

namespace messreihe {

namespace {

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
// --still does not say otherwise; of the bytes of both passes where each input is read twice.
// None where no thread can be had: it is no fault.
void zeigeFortschritt(const Optionen& optionen, std::optional<Fortschrittsfaden>& faden,
                      std::uint64_t durchgaenge) {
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
    faden.emplace(
        Fortschritt(std::move(quellen), durchgaenge * eingabeGroesse(optionen.dateien), breite));
  } catch (const std::system_error&) {
  }
}

// The room the first of two passes holds values in: kZweipassVorrat, or in bytes what the
// hidden setting MESSREIHE_VORRAT says, so that the tests can make the reading behind the values
// held run on small inputs.
std::size_t zweipassVorrat() {
  const char* vorgabe =
      std::getenv("MESSREIHE_VORRAT");  // NOLINT(concurrency-mt-unsafe): no thread yet
  int bytes = 0;
  return vorgabe != nullptr && leseZahl(vorgabe, 1 << 30, bytes) ? static_cast<std::size_t>(bytes)
                                                                 : kZweipassVorrat;
}

// Why the picture's file could not be written, with what to do.
std::string bildFehler(const std::string& pfad, int grund) {
  return sichtbar(pfad) + ": das Bild lässt sich hier nicht schreiben: " + std::strerror(grund) +
         " (--bild braucht einen Ordner, der besteht und beschreibbar ist)";
}

// Reads the inputs into their series, a group of inputs after the other: all together, or with
// --je-datei each alone; gelesen gets each group's columns and keys. With zahlen, the values are
// not held beyond vorrat bytes: each group is read in two passes and zahlen gets each column's
// figures instead of reihen its series. The progress line shows while it reads and is erased by
// its end. "" when all was read, else the message.
std::string liesAlle(const Optionen& optionen, Helferschar& helferschar, std::size_t faeden,
                     std::deque<Reihe>& reihen, std::vector<Gelesen>& gelesen,
                     std::vector<Summenzahlen>* zahlen, std::size_t vorrat) {
  const std::vector<std::vector<std::string>> gruppen = eingabeGruppen(optionen);
  gelesen.resize(gruppen.size());
  Lesart lesart = optionen.lesart;
  std::optional<Fortschrittsfaden> fortschritt;
  zeigeFortschritt(optionen, fortschritt, zahlen != nullptr ? 2 : 1);
  std::size_t ohneSchluessel = 0;
  const Abstimmung abstimmung{zahlen != nullptr ? kZweipassBlock : std::size_t{1} << 20U, faeden,
                              &helferschar};
  for (std::size_t g = 0; g < gruppen.size(); ++g) {
    if (zahlen != nullptr) {
      gelesen[g] = {};
      std::string meldung =
          liesZweimal(gruppen[g], lesart, abstimmung, *zahlen, gelesen[g].wahl, {}, vorrat);
      if (!meldung.empty()) {
        return meldung;
      }
    } else {
      Sammlung sammlung(reihen, helferschar, lesart.gruppen.size());
      Lesart mitBuch = lesart;
      mitBuch.gruppenbuch = &sammlung.gruppenbuch();
      std::string meldung = leseEingaben(gruppen[g], mitBuch, abstimmung, sammlung);
      if (!meldung.empty()) {
        return meldung;
      }
      gelesen[g] = {sammlung.wahl(), sammlung.schluessel()};
      ohneSchluessel += sammlung.ohneSchluessel();
    }
    // The value columns the header decided, for the groups after it too.
    folgeDemKopf(lesart, ohneSchluesselspalten(gelesen[g].wahl, lesart.gruppen.size()));
  }
  fortschritt.reset();
  if (ohneSchluessel > 0 && !optionen.still) {
    melde(std::to_string(ohneSchluessel) +
          (ohneSchluessel == 1 ? " Satz ohne Feld des Schlüssels übersprungen"
                               : " Sätze ohne Feld des Schlüssels übersprungen") +
          " (--luecken)");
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
  // The helpers of the whole run: never more threads than the run has processors, whatever the
  // number of columns, files or histograms asks for.
  const std::size_t vorrat = zweipassVorrat();
  const unsigned prozessoren = nutzbareProzessoren();
  Helferschar helferschar(prozessoren);
  // Beyond twelve threads the adding, which is serial, is the bound (records, whose fields cost
  // more to find than a list's values, still gain from the last four).
  const std::size_t faeden = std::min(12U, prozessoren);
  std::deque<Reihe> reihen;
  std::vector<Gelesen> gelesen;
  // A short report of plain files holds no values: they are read twice instead.
  std::optional<std::vector<Summenzahlen>> zahlen;
  if (ohneWerte(optionen)) {
    zahlen.emplace();
  }
  const std::string meldung =
      liesAlle(optionen, helferschar, faeden, reihen, gelesen, zahlen ? &*zahlen : nullptr, vorrat);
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
  // Handed over, not copied: with many groups a copy of the titles was as much as their values.
  std::vector<Reihentitel> namen =
      titel(optionen, gelesen, zahlen ? zahlen->size() : reihen.size());
  std::string fehler;
  if (zahlen) {
    fehler = bericht.bereiteVor(std::move(namen), *zahlen);
  } else {
    fehler = bericht.bereiteVor(std::move(namen));
  }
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

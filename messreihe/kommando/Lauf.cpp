#include "kommando/Lauf.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "basis/EinAus.h"
#include "basis/Helfer.h"
#include "basis/Meldung.h"
#include "bericht/Aufnahme.h"
#include "bericht/Bericht.h"
#include "bericht/Reihe.h"
#include "lesen/Ablehnung.h"
#include "lesen/Eingabe.h"

namespace messreihe {

namespace {

// Where the reader's values go: into the series, one a column.
class Sammlung : public Empfaenger {
 public:
  Sammlung(std::deque<Reihe>& ziele, Helferschar& schar) : reihen(ziele), aufnahme(ziele, schar) {}

  void erwarte(std::size_t mehr) override {
    for (Reihe& reihe : reihen) {
      reihe.erwarte(mehr);
    }
  }
  void spalten(const Spaltenwahl& wahl) override { ersteWahl = wahl; }
  void nimm(const Werteschub& werte) override { aufnahme.nimm(werte); }

  [[nodiscard]] const Spaltenwahl& wahl() const { return ersteWahl; }

 private:
  std::deque<Reihe>& reihen;
  Aufnahme aufnahme;
  Spaltenwahl ersteWahl;
};

// The terminal's width when standard output is one, else COLUMNS when it is a number, else 80.
std::size_t ausgabeBreite() {
  winsize fenster{};
  if (isatty(STDOUT_FILENO) != 0 && ioctl(STDOUT_FILENO, TIOCGWINSZ, &fenster) == 0 &&
      fenster.ws_col > 0) {
    return fenster.ws_col;
  }
  const char* spalten = std::getenv("COLUMNS");  // NOLINT(concurrency-mt-unsafe): no thread yet
  int breite = 0;
  if (spalten != nullptr && leseZahl(spalten, 100000, breite)) {
    return static_cast<std::size_t>(breite);
  }
  return 80;
}

std::vector<Spaltentitel> titel(const Optionen& optionen, const Spaltenwahl& wahl,
                                std::size_t anzahl) {
  std::vector<Spaltentitel> liste(anzahl);
  if (!optionen.lesart.spalten.empty()) {
    for (std::size_t k = 0; k < anzahl; ++k) {
      liste[k] = {spaltenName(wahl, k), spaltenUeberschrift(wahl, k)};
    }
  }
  return liste;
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
  // The helpers of the whole run: never more threads than the machine has, whatever the
  // number of columns or the histogram asks for.
  const unsigned prozessoren = std::max(1U, std::thread::hardware_concurrency());
  Helferschar helferschar(prozessoren);
  // Beyond twelve threads the adding, which is serial, is the bound (records, whose fields cost
  // more to find than a list's values, still gain from the last four).
  const std::size_t faeden = std::min(12U, prozessoren);
  std::deque<Reihe> reihen(std::max<std::size_t>(optionen.lesart.spalten.size(), 1));
  Spaltenwahl wahl;
  {
    Sammlung sammlung(reihen, helferschar);
    const std::string meldung = leseEingaben(
        optionen.dateien, optionen.lesart, {std::size_t{1} << 20U, faeden, &helferschar}, sammlung);
    if (!meldung.empty()) {
      melde(meldung);
      return 1;
    }
    wahl = sammlung.wahl();
  }
  Berichtsart art = optionen.bericht;
  if (art.histogramm) {
    art.breite = ausgabeBreite();
  }
  Berichte bericht(reihen, art, helferschar, faeden);
  const std::string fehler = bericht.bereiteVor(titel(optionen, wahl, reihen.size()));
  if (!fehler.empty()) {
    melde(fehler);
    return 1;
  }
  return nachDemSchreiben(bericht.schreibe(STDOUT_FILENO));
}

int gibAus(std::string_view text) { return nachDemSchreiben(schreibeAlles(STDOUT_FILENO, {text})); }

}  // namespace messreihe

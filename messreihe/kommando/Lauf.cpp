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
#include "kommando/Argumente.h"
#include "lesen/Ablehnung.h"
#include "lesen/Eingabe.h"

namespace messreihe {

namespace {

// Where the reader's values go: into the series of one group of inputs, one a column.
class Sammlung : public Empfaenger {
 public:
  Sammlung(std::deque<Reihe>& ziele, Aufnahme::Bereich bereich, Helferschar& schar)
      : reihen(ziele),
        erste(bereich.erste),
        spalten_(bereich.spalten),
        aufnahme(ziele, bereich, schar) {}

  void erwarte(std::size_t mehr) override {
    for (std::size_t k = erste; k < erste + spalten_; ++k) {
      reihen[k].erwarte(mehr);
    }
  }
  void spalten(const Spaltenwahl& wahl) override { ersteWahl = wahl; }
  void nimm(const Werteschub& werte) override { aufnahme.nimm(werte); }

  [[nodiscard]] const Spaltenwahl& wahl() const { return ersteWahl; }

 private:
  std::deque<Reihe>& reihen;
  std::size_t erste;
  std::size_t spalten_;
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

// The names of each series: a column, a file (--je-datei), or a file's column.
std::vector<Reihentitel> titel(const Optionen& optionen, const std::vector<Spaltenwahl>& wahlen,
                               std::size_t anzahl) {
  const bool spalten = !optionen.lesart.spalten.empty();
  const bool jeDatei = optionen.jeDatei;
  const std::size_t jeGruppe = std::max<std::size_t>(optionen.lesart.spalten.size(), 1);
  std::string alleDateien;  // the name of the only series without columns
  for (const std::string& datei : optionen.dateien) {
    alleDateien.append(alleDateien.empty() ? "" : ", ").append(datei);
  }
  std::vector<Reihentitel> liste(anzahl);
  for (std::size_t k = 0; k < anzahl; ++k) {
    const Spaltenwahl& wahl = wahlen[k / jeGruppe];
    const std::size_t spalte = k % jeGruppe;
    const std::string& datei = optionen.dateien[jeDatei ? k / jeGruppe : 0];
    std::string ueberschrift;
    Reihentitel& titel = liste[k];
    if (jeDatei) {
      ueberschrift = "Datei: " + sichtbar(datei);
      titel.name = datei;
      titel.pruefName = "Datei " + sichtbar(datei);
    }
    if (spalten) {
      const char* const zwischen = jeDatei ? ", " : "";
      ueberschrift.append(zwischen).append(spaltenUeberschrift(wahl, spalte, true));
      titel.name.append(zwischen).append(spaltenUeberschrift(wahl, spalte, false));
      titel.pruefName.append(zwischen).append(spaltenName(wahl, spalte));
    }
    if (anzahl > 1 || jeDatei) {
      titel.ueberschrift = ueberschrift;
    }
    if (!jeDatei && !spalten) {
      titel.name = alleDateien;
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
  // number of columns, files or histograms asks for.
  const unsigned prozessoren = std::max(1U, std::thread::hardware_concurrency());
  Helferschar helferschar(prozessoren);
  // Beyond twelve threads the adding, which is serial, is the bound (records, whose fields cost
  // more to find than a list's values, still gain from the last four).
  const std::size_t faeden = std::min(12U, prozessoren);
  // The inputs that make a series each: all together, or with --je-datei each alone.
  std::vector<std::vector<std::string>> gruppen;
  if (optionen.jeDatei) {
    for (const std::string& datei : optionen.dateien) {
      gruppen.push_back({datei});
    }
  } else {
    gruppen.push_back(optionen.dateien);
  }
  const std::size_t jeGruppe = std::max<std::size_t>(optionen.lesart.spalten.size(), 1);
  std::deque<Reihe> reihen(gruppen.size() * jeGruppe);
  std::vector<Spaltenwahl> wahlen(gruppen.size());
  for (std::size_t g = 0; g < gruppen.size(); ++g) {
    Sammlung sammlung(reihen, {g * jeGruppe, jeGruppe}, helferschar);
    const std::string meldung = leseEingaben(
        gruppen[g], optionen.lesart, {std::size_t{1} << 20U, faeden, &helferschar}, sammlung);
    if (!meldung.empty()) {
      melde(meldung);
      return 1;
    }
    wahlen[g] = sammlung.wahl();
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
  return nachDemSchreiben(bericht.schreibe(STDOUT_FILENO));
}

int gibAus(std::string_view text) { return nachDemSchreiben(schreibeAlles(STDOUT_FILENO, {text})); }

}  // namespace messreihe

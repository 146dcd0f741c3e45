#include "lesen/Eingabe.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <optional>
#include <string_view>

#include "basis/Helfer.h"
#include "basis/Lieferband.h"
#include "basis/Meldung.h"
#include "lesen/Ablehnung.h"
#include "lesen/Datei.h"
#include "lesen/Kopf.h"
#include "lesen/Stuecke.h"

namespace messreihe {

namespace {

using Gefuellt = Stueckschneider::Gefuellt;

// Reads one input in blocks. Whole lines go on the band to be parsed while the next block is
// read; what follows the last line end is kept for the next piece. A line longer than a block
// would have to be gathered whole, so from such a line on the rest of the input is read in
// order, block by block, on this thread. The first line with content is looked at here, before
// any piece after it is handed on: it may be the header that says where the columns are.
class Eingabelauf {
 public:
  Eingabelauf(const std::string& datei, const Lesart& art, const Abstimmung& abstimmung,
              Empfaenger& ziel)
      : name(datei),
        anzeige(sichtbar(datei)),
        lesart(art),
        blockGroesse(std::max<std::size_t>(abstimmung.blockGroesse, 1)),
        faeden(abstimmung.faeden),
        empfaenger(ziel),
        ersteZeile(lesart.kopf, lesart.spalten.empty() ? '\0' : lesart.felder.trenner),
        band(
            2 * faeden + 1, [this](Stueck& s) { liesStueck(s, lesart, wahl); }, faeden,
            abstimmung.helfer != nullptr ? *abstimmung.helfer : ohneHelfer) {
    for (const Spaltenangabe& spalte : lesart.spalten) {  // numbers; names come with the header
      wahl.felder.push_back(spalte.nummer > 0 ? spalte.nummer - 1 : 0);
      wahl.namen.emplace_back(spalte.name);
    }
  }

  // True when the whole input is values; else meldung() says why not.
  bool lies();

  [[nodiscard]] std::string meldung() const {
    const Ablehnung& grund = abgelehnt ? *abgelehnt : *kopfAbgelehnt;
    // A value refused means the first line with content was found before its piece was handed
    // over; any other refusal may come while the reading thread still looks for that line.
    const bool ersteZeileMitInhalt =
        grund.art == Ablehnung::Art::KeinMesswert && grund.zeile == ersteZeile.zeile();
    return messreihe::meldung(grund, {anzeige, lesart, wahl, ersteZeileMitInhalt});
  }

  [[nodiscard]] const Spaltenwahl& spalten() const { return wahl; }

 private:
  // How the reading of the pieces ended.
  struct Erzeugt {
    Gefuellt art = Gefuellt::Zeilen;
    int fehler = 0;               // with Lesefehler: errno
    Stueck* stueck = nullptr;     // with LangeZeile: what is read of the long line
    std::exception_ptr ausnahme;  // thrown on the producer's own thread
  };

  bool liesParallel(Stueckschneider& schneider, Erzeugt& erzeugt);
  Erzeugt erzeuge(Stueckschneider& schneider, bool allein);
  bool sieh(char* text, std::size_t laenge, bool amEnde);
  bool nimmStueck(const Stueck& stueck);
  bool nimmAeltestes() {
    return band.nimmAeltestes([this](const Stueck& stueck) { return nimmStueck(stueck); });
  }
  bool nimmAlle() {
    return band.nimmAlle([this](const Stueck& stueck) { return nimmStueck(stueck); });
  }
  void schaetze(const Stueck& stueck);
  bool liesSeriell(const Datei& datei, Stueck& stueck);
  bool uebernimm(const Werteschub& werte, bool angenommen, const Ablehnung& grund,
                 std::size_t zeilenenden);
  bool lehneAb(int fehler) {
    abgelehnt.emplace();
    abgelehnt->art = Ablehnung::Art::Lesefehler;
    abgelehnt->fehler = fehler;
    return false;
  }

  const std::string name;
  const std::string anzeige;  // the name as a message shows it
  const Lesart& lesart;
  const std::size_t blockGroesse;
  const std::size_t faeden;
  Empfaenger& empfaenger;
  std::size_t zeilenVorher = 0;  // line ends before the next piece to take back
  std::size_t dateiGroesse = 0;  // of a plain file
  bool geschaetzt = false;
  std::optional<Ablehnung> abgelehnt;      // the input, with its line counted from its start
  std::optional<Ablehnung> kopfAbgelehnt;  // the header, which comes after what was handed over
  ErsteZeile ersteZeile;
  Spaltenwahl wahl;  // as this input has the columns; set before a piece with records goes out
  Helferschar ohneHelfer{0};
  Lieferband<Stueck> band;
};

bool Eingabelauf::lies() {
  const Datei datei(name);
  if (!datei.offen()) {
    return lehneAb(errno);
  }
  Stueckschneider schneider(datei, blockGroesse);
  if (!schneider.ueberspringeBom()) {
    return lehneAb(errno);
  }
  dateiGroesse = datei.groesse();
  Erzeugt erzeugt;
  if (!liesParallel(schneider, erzeugt)) {
    erzeugt = erzeuge(schneider, true);
  }
  if (erzeugt.ausnahme) {
    std::rethrow_exception(erzeugt.ausnahme);
  }
  // What was handed over comes first, a refusal in it before whatever ended the reading.
  if (abgelehnt || !nimmAlle()) {
    return false;
  }
  switch (erzeugt.art) {
    case Gefuellt::Lesefehler:
      return lehneAb(erzeugt.fehler);
    case Gefuellt::LangeZeile:
      return liesSeriell(datei, *erzeugt.stueck);
    case Gefuellt::Zeilen:  // stopped by a refusal, or by the header
    case Gefuellt::Ende:
      break;
  }
  return !kopfAbgelehnt;
}

// A plain file of some size is read on a helper of its own, so that reading overlaps taking
// the values. Anything else is read on the calling thread: a read from a pipe or a terminal may
// wait for ever, and a refusal must not wait with it. False when the reading is left to it.
bool Eingabelauf::liesParallel(Stueckschneider& schneider, Erzeugt& erzeugt) {
  if (dateiGroesse <= 4 * schneider.blockGroesse() || faeden == 0) {
    return false;
  }
  const Nebenlauf erzeuger(
      band.helferschar(),
      [this, &schneider, &erzeugt] {
        try {
          erzeugt = erzeuge(schneider, false);
        } catch (...) {
          erzeugt.ausnahme = std::current_exception();
        }
        band.schliesse();
      },
      [this] { band.halteAn(); });
  if (!erzeuger.laeuft()) {
    return false;
  }
  while (band.warteStueck()) {
    if (!nimmAeltestes()) {
      break;
    }
  }
  return true;
}

// Reads pieces and hands them over, until the input ends or the consumer stops it. allein: on
// the consuming thread itself, which then takes back the oldest piece when the band is full;
// else on a thread of its own, which waits for a free place.
Eingabelauf::Erzeugt Eingabelauf::erzeuge(Stueckschneider& schneider, bool allein) {
  for (;;) {
    if (allein ? band.voll() && !nimmAeltestes() : !band.wartePlatz()) {
      return {};
    }
    Stueck& stueck = band.naechstes();
    const Gefuellt gefuellt = schneider.fuelle(stueck);
    const int grund = errno;
    if (!sieh(stueck.text.data(), stueck.laenge, gefuellt == Gefuellt::Ende)) {
      return {};
    }
    if (gefuellt == Gefuellt::Zeilen || (gefuellt == Gefuellt::Ende && stueck.laenge > 0)) {
      band.gib();
    }
    if (gefuellt != Gefuellt::Zeilen) {
      return {gefuellt, grund, &stueck, nullptr};
    }
  }
}

// Looks for the first line with content in text, until it is found; with --kopf, takes the
// header from it. False, with kopfAbgelehnt, when the header does not do.
bool Eingabelauf::sieh(char* text, std::size_t laenge, bool amEnde) {
  if (ersteZeile.gefunden()) {
    return true;
  }
  ersteZeile.sieh(text, laenge);
  if (amEnde) {
    ersteZeile.ende();
  }
  if (!ersteZeile.gefunden() || !lesart.kopf) {
    return true;
  }
  Ablehnung grund;
  if (loeseKopf(ersteZeile.text(), lesart, wahl, grund)) {
    return true;
  }
  grund.zeile = ersteZeile.zeile();
  kopfAbgelehnt = grund;
  return false;
}

// Takes a piece back and its values on; false, with the refusal, at one.
bool Eingabelauf::nimmStueck(const Stueck& stueck) {
  schaetze(stueck);
  return uebernimm(stueck.werte, stueck.angenommen, stueck.grund, stueck.zeilenenden);
}

// From the first piece of a plain file: how many values the file holds, as far as the piece
// tells, so that the series can make room for them at once.
void Eingabelauf::schaetze(const Stueck& stueck) {
  if (geschaetzt || dateiGroesse == 0 || stueck.laenge == 0) {
    return;
  }
  geschaetzt = true;
  std::size_t werte = 0;
  for (const std::vector<double>& spalte : stueck.werte) {
    werte = std::max(werte, spalte.size());
  }
  // A little more than the piece's share, and at most a value every two bytes, should the
  // piece mislead.
  constexpr double kSpielraum = 1.05;
  const double anzahl = static_cast<double>(werte) * kSpielraum *
                        static_cast<double>(dateiGroesse) / static_cast<double>(stueck.laenge);
  empfaenger.erwarte(std::min(static_cast<std::size_t>(anzahl), dateiGroesse / 2));
}

bool Eingabelauf::uebernimm(const Werteschub& werte, bool angenommen, const Ablehnung& grund,
                            std::size_t zeilenenden) {
  empfaenger.nimm(werte);
  if (!angenommen) {
    abgelehnt = grund;
    abgelehnt->zeile += zeilenVorher;
    return false;
  }
  zeilenVorher += zeilenenden;
  return true;
}

// Reads on from the start of a long line, with nothing left on the band.
bool Eingabelauf::liesSeriell(const Datei& datei, Stueck& stueck) {
  Leserwahl leser(lesart, wahl);
  std::size_t laenge = stueck.laenge;
  for (;;) {
    stueck.werte.assign(std::max<std::size_t>(lesart.spalten.size(), 1), {});
    const std::string_view block(stueck.text.data(), laenge);
    const bool angenommen =
        block.empty() ? leser.ende(stueck.werte) : leser.lies(block, stueck.werte);
    if (!uebernimm(stueck.werte, angenommen, leser.ablehnung(), 0)) {
      return false;
    }
    if (block.empty()) {
      return true;
    }
    const ssize_t n = datei.lies(stueck.text.data(), blockGroesse);
    if (n < 0) {
      return lehneAb(errno);
    }
    laenge = static_cast<std::size_t>(n);
    if (!sieh(stueck.text.data(), laenge, n == 0)) {
      return false;
    }
  }
}

}  // namespace

std::string leseEingaben(const std::vector<std::string>& dateien, const Lesart& lesart,
                         const Abstimmung& abstimmung, Empfaenger& empfaenger) {
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    Eingabelauf lauf(dateien[i], lesart, abstimmung, empfaenger);
    const bool gelesen = lauf.lies();
    if (i == 0) {
      empfaenger.spalten(lauf.spalten());
    }
    if (!gelesen) {
      return lauf.meldung();
    }
  }
  return "";
}

}  // namespace messreihe

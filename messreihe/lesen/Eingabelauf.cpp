#include "lesen/Eingabelauf.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "basis/Meldung.h"
#include "lesen/Felder.h"
#include "lesen/Mappenort.h"
#include "mappe/Blattschrift.h"

namespace messreihe {

using Gefuellt = Stueckschneider::Gefuellt;

bool Eingabelauf::lies(const Datei& datei) {
  const bool gelesen = liesGanz(datei);
  if (datei.mappe() != nullptr) {
    blatt = datei.mappe()->blattAnzeige();
  }
  return gelesen;
}

std::string Eingabelauf::mappenMeldung(const Ablehnung& grund, bool ersteZeileMitInhalt) const {
  const std::string stelle =
      grund.art == Ablehnung::Art::Lesefehler ? blatt : mappenStelle(grund, wahl, lesart, blatt);
  std::string text =
      messreihe::meldung(grund, {anzeige, lesart, wahl, ersteZeileMitInhalt}, stelle);
  if (!text.empty() && text.back() != ')') {
    text += mappenHinweis(grund);
  }
  return text;
}

bool Eingabelauf::liesGanz(const Datei& datei) {
  if (!datei.offen()) {
    return lehneAb(datei.oeffnungsFehler());
  }
  offeneDatei = &datei;
  Stueckschneider schneider(datei, blockGroesse, !lesart.spalten.empty());
  if (!schneider.ueberspringeBom()) {
    return lehneAb(errno);
  }
  if (datei.mappe() != nullptr) {
    // A sheet comes as a table with a separator of its own, whatever -t says.
    ausMappe = true;
    lesart.felder.trenner = kMappenTrenner;
    lesart.trennerAusDatei = false;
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
    const Gefuellt gefuellt = schneider.fuelle(
        stueck, [this](char* text, std::size_t laenge) { ersteZeile.sieh(text, laenge); });
    const int grund = errno;
    if (!sieh(nullptr, 0, gefuellt == Gefuellt::Ende)) {
      return {};
    }
    stueck.felder = lesart.felder;
    stueck.spalten = spaltenJeSchub();
    stueck.abgebrochen = gefuellt == Gefuellt::Lesefehler;
    if (gefuellt == Gefuellt::Zeilen ||
        ((gefuellt == Gefuellt::Ende || stueck.abgebrochen) && stueck.laenge > 0)) {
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
  if (text != nullptr) {  // else the cutter showed it the bytes
    ersteZeile.sieh(text, laenge);
  }
  if (amEnde) {
    ersteZeile.ende();
  }
  if (ersteGesehen) {
    return true;
  }
  // A header is refused once it is too long, without waiting for an end that may never come.
  if (!ersteZeile.gefunden() && !(lesart.kopf && ersteZeile.zuLang())) {
    return true;
  }
  ersteGesehen = true;
  if (ersteZeile.gefunden() && lesart.trennerAusDatei && !lesart.spalten.empty()) {
    // A comma is a decimal comma with -d, unless a header says otherwise.
    lesart.felder.trenner = erkenneTrenner(ersteZeile.text(), !lesart.dezimalkomma || lesart.kopf);
  }
  if (!lesart.kopf) {
    return true;
  }
  Ablehnung grund;
  grund.zeile = ersteZeile.zeile();
  // A header that is no UTF-8 is Windows-1252, Excel's German default.
  const std::string& kopf = ersteZeile.text();
  if (ersteZeile.verbindendeZeile() != 0) {
    grund.art = Ablehnung::Art::Kopf;
    grund.grund = std::string("Kopfzeile: ") + kAnfuehrungVerbindetZeilen;
    grund.zeile = ersteZeile.verbindendeZeile();
  } else if (loeseKopf(istUtf8(kopf) ? kopf : ausWindows1252(kopf), lesart, wahl, grund)) {
    if (ausMappe) {  // a cell right of the header's is no shifted column, as in a CSV file
      wahl.kopfFelder = std::max(wahl.kopfFelder, kMaxMappenSpalten);
    }
    return true;
  }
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
  const std::size_t werte = meisteWerte(stueck.werte);
  // A little more than the piece's share, and at most a value every two bytes, should the
  // piece mislead.
  constexpr double kSpielraum = 1.05;
  const double anzahl = static_cast<double>(werte) * kSpielraum *
                        static_cast<double>(dateiGroesse) / static_cast<double>(stueck.laenge);
  empfaenger.erwarte(std::min(static_cast<std::size_t>(anzahl), dateiGroesse / 2));
}

bool Eingabelauf::uebernimm(const Werteschub& werte, bool angenommen, const Ablehnung& grund,
                            std::size_t zeilenenden) {
  // A batch without values may come before the header that decides how many lists one has.
  if (meisteWerte(werte) > 0) {
    empfaenger.nimm(werte);
  }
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
    stueck.werte.assign(spaltenJeSchub(), {});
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
    leser.nimmFelder(lesart.felder);
  }
}

}  // namespace messreihe

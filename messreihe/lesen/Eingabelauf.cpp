#include "lesen/Eingabelauf.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basis/Meldung.h"
#include "lesen/Felder.h"
#include "lesen/Kopfsuche.h"
#include "lesen/Zahl.h"

namespace messreihe {

using Gefuellt = Stueckschneider::Gefuellt;

namespace {

// A line's fields as records split, or its tokens as values do; none where its quotes are wrong.
std::vector<std::string> teile(const std::string& zeile, const Lesart& lesart) {
  std::vector<std::string> teile;
  if (lesart.spalten.empty()) {
    std::size_t anfang = 0;
    while ((anfang = zeile.find_first_not_of(" \t\r;", anfang)) != std::string::npos) {
      const std::size_t ende = std::min(zeile.find_first_of(" \t\r;", anfang), zeile.size());
      teile.push_back(zeile.substr(anfang, ende - anfang));
      anfang = ende;
    }
  } else if (Ablehnung quote; !teileZeile(zeile, lesart.felder, teile, quote)) {
    teile.clear();
  }
  return teile;
}

// How many of the fields are numbers, and how many are empty.
std::pair<std::size_t, std::size_t> zahlenUndLeere(const std::vector<std::string>& teile,
                                                   const Lesart& lesart) {
  std::string puffer;
  double wert = 0;
  std::pair<std::size_t, std::size_t> anzahl;
  for (const std::string& teil : teile) {
    anzahl.first +=
        static_cast<std::size_t>(!teil.empty() && alsZahl(teil, lesart.dezimalzeichen(),
                                                          lesart.tausenderzeichen(), puffer, wert));
    anzahl.second += static_cast<std::size_t>(teil.empty());
  }
  return anzahl;
}

// Why the line taken for a header is most likely a record; "" where it is none. It holds
// numbers only, or it holds numbers and the comment above it as many names, none a number: a
// header commented out (numpy's, or a logger's with its time stamps).
std::string wieEinSatz(const std::string& kopf, const ErsteZeile& erste, const Lesart& lesart) {
  const std::vector<std::string> felder = teile(kopf, lesart);
  const auto [zahlen, leere] = zahlenUndLeere(felder, lesart);
  const std::string zeile = std::to_string(erste.kommentarZeile());
  if (zahlen > 0 && zahlen + leere == felder.size()) {
    return erste.kommentarZeile() == 0
               ? "die Kopfzeile hat nur Zahlen: die Eingabe hat wohl keine (ohne --kopf lesen; "
                 "eine Kopfzeile aus Zahlen mit --kopf=ZEILE)"
               : "die Kopfzeile hat nur Zahlen; steht sie als Kommentar in Zeile " + zeile +
                     "? Option --kopf=" + zeile;
  }
  const std::vector<std::string> namen = teile(erste.kommentarText(), lesart);
  if (zahlen == 0 || erste.kommentarZeile() == 0 || lesart.spalten.empty() ||
      namen.size() != felder.size() ||
      zahlenUndLeere(namen, lesart) != std::pair<std::size_t, std::size_t>{}) {
    return "";
  }
  return "die Kopfzeile hat Zahlen, der Kommentar in Zeile " + zeile +
         " ebenso viele Namen; steht sie dort? Option --kopf=" + zeile;
}

}  // namespace

bool Eingabelauf::lies(const Datei& datei) {
  if (liesGanz(datei)) {
    return true;
  }
  // A value refused under the header may be in a row of units: all the lines gathered after the
  // header tell where the values begin. Only a plain file is read on for them: a pipe may wait.
  if (abgelehnt && abgelehnt->art == Ablehnung::Art::KeinMesswert && dateiGroesse > 0) {
    sammleZuEnde(datei);
  }
  return false;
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
      if (!liesSeriell(datei, *erzeugt.stueck)) {
        return false;
      }
      break;
    case Gefuellt::Zeilen:  // stopped by a refusal, or by the header
    case Gefuellt::Ende:
      break;
  }
  if (lesart.kopf && lesart.kopfZeile > 0 && !ersteZeile.gefunden() && !kopfAbgelehnt) {
    return keineKopfzeile();
  }
  return !kopfAbgelehnt;
}

// --kopf=ZEILE past the input's end: said of the input, which has no such line to name.
bool Eingabelauf::keineKopfzeile() {
  const std::size_t zeilen = ersteZeile.zeilen();
  kopfAbgelehnt.emplace();
  kopfAbgelehnt->art = Ablehnung::Art::Lesefehler;
  kopfAbgelehnt->grund = "keine Zeile " + std::to_string(lesart.kopfZeile) +
                         " für die Kopfzeile: die Eingabe hat nur " + std::to_string(zeilen) +
                         (zeilen == 1 ? " Zeile" : " Zeilen") + " (Option --kopf=ZEILE)";
  return false;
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
    const Gefuellt gefuellt =
        schneider.fuelle(stueck, [this](char* text, std::size_t laenge) { vorher(text, laenge); });
    const int grund = errno;
    if (!sieh(nullptr, 0, gefuellt == Gefuellt::Ende)) {
      return {};
    }
    // Nothing goes out before the header is decided; the input is refused, so a line longer
    // than a block is only read on for the lines to gather.
    if (kopfWartet) {
      if (gefuellt == Gefuellt::Zeilen || gefuellt == Gefuellt::LangeZeile) {
        continue;
      }
      entscheideKopf();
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
    vorher(text, laenge);
  }
  if (amEnde) {
    ersteZeile.ende();
  }
  if (kopfWartet) {
    return ersteZeile.sammeltDanach() || entscheideKopf();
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
  // Looked at only where no line is given: a header given is one whatever it holds.
  const std::string satz = lesart.kopfZeile == 0 ? wieEinSatz(kopf, ersteZeile, lesart) : "";
  if (ersteZeile.verbindendeZeile() != 0) {
    grund.art = Ablehnung::Art::Kopf;
    grund.grund = std::string("Kopfzeile: ") + kAnfuehrungVerbindetZeilen;
    grund.zeile = ersteZeile.verbindendeZeile();
  } else if (!satz.empty()) {
    grund.art = Ablehnung::Art::Kopf;
    grund.grund = satz;
  } else if (loeseKopf(istUtf8(kopf) ? kopf : ausWindows1252(kopf), lesart, wahl, grund)) {
    return true;
  } else if (const std::string anderer = zeichensatzMitNamen(kopf, lesart); !anderer.empty()) {
    ersetzeAnderswo(grund.grund,
                    " (ein anderer Zeichensatz? Option --zeichensatz=" + anderer + ")");
  } else if (endetAnderswo(grund.grund)) {  // the lines after it may have the names
    kopfWartet = grund;
    return ersteZeile.sammeltDanach() || entscheideKopf();
  }
  kopfAbgelehnt = grund;
  return false;
}

// A header that lacks a name, once the lines after it are gathered: refused, with the line that
// has the names, where one has.
bool Eingabelauf::entscheideKopf() {
  Ablehnung grund = *kopfWartet;
  kopfWartet.reset();
  if (const std::size_t danach = zeileMitNamen(ersteZeile.zeilenDanach(), lesart); danach > 0) {
    const std::string zeile = std::to_string(ersteZeile.ersteNachKopf() + danach - 1);
    ersetzeAnderswo(grund.grund,
                    " (steht die Kopfzeile in Zeile " + zeile + "? Option --kopf=" + zeile + ")");
  }
  kopfAbgelehnt = grund;
  return false;
}

// Of the lines after the header, all gathered, the first whose field of the column is a value:
// where the values begin under rows of units. 0 where none of them is, or they are not all there.
std::size_t Eingabelauf::ersteWerteZeile(std::size_t spalte) const {
  if (ersteZeile.sammeltDanach() || spalte >= wahl.felder.size()) {
    return 0;
  }
  const std::size_t danach = zeileMitWert(ersteZeile.zeilenDanach(), lesart, wahl.felder[spalte]);
  return danach == 0 ? 0 : ersteZeile.ersteNachKopf() + danach - 1;
}

// Reads on from where the reading stopped, for the lines after the header still to gather.
void Eingabelauf::sammleZuEnde(const Datei& datei) {
  std::vector<char> puffer(std::size_t{1} << 16U);
  while (ersteZeile.sammeltDanach()) {
    const ssize_t n = datei.lies(puffer.data(), puffer.size());
    if (n <= 0) {
      if (n == 0) {
        ersteZeile.ende();
      }
      return;
    }
    ersteZeile.sieh(puffer.data(), static_cast<std::size_t>(n));
  }
}

// Takes a piece back and its values on; false, with the refusal, at one.
bool Eingabelauf::nimmStueck(const Stueck& stueck) {
  schaetze(stueck);
  return uebernimm(stueck.werte, stueck.fehlend, stueck.angenommen, stueck.grund,
                   stueck.zeilenenden);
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

bool Eingabelauf::uebernimm(const Werteschub& werte, const Fehlende& fehlend, bool angenommen,
                            const Ablehnung& grund, std::size_t zeilenenden) {
  // A batch without values may come before the header that decides how many lists one has.
  if (meisteWerte(werte) > 0) {
    empfaenger.nimm(werte);
  }
  if (!fehlend.empty()) {
    empfaenger.fehlen(fehlend);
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
    if (!kopfWartet) {  // else nothing is parsed until the header is decided
      const bool angenommen =
          block.empty() ? leser.ende(stueck.werte) : leser.lies(block, stueck.werte);
      if (!uebernimm(stueck.werte, leser.nimmFehlende(), angenommen, leser.ablehnung(), 0)) {
        return false;
      }
      if (block.empty()) {
        return true;
      }
    }
    const ssize_t n = datei.lies(stueck.text.data(), blockGroesse);
    // A refusal waiting for the bytes after its token, or a header for its lines, comes before
    // the failed read, as the pieces have it.
    if (n < 0 && leser.wartet()) {
      return uebernimm(Werteschub(spaltenJeSchub()), leser.nimmFehlende(), false, leser.ablehnung(),
                       0);
    }
    if (n < 0) {
      return kopfWartet ? entscheideKopf() : lehneAb(errno);
    }
    laenge = static_cast<std::size_t>(n);
    if (!sieh(stueck.text.data(), laenge, n == 0)) {
      return false;
    }
    leser.nimmFelder(lesart.felder);
  }
}

}  // namespace messreihe

#include "lesen/Eingabelauf.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basis/Meldung.h"
#include "lesen/Felder.h"
#include "lesen/Gruppen.h"

namespace messreihe {

using Gefuellt = Stueckschneider::Gefuellt;

bool Eingabelauf::lies(const Datei& datei) {
  const bool gelesen = liesGanz(datei);
  if (datei.mappe() != nullptr) {
    blatt = datei.mappe()->blattAnzeige();
  }
  if (gelesen) {
    return true;
  }
  // A value refused under the header may be in a row of units: all the lines gathered after the
  // header tell where the values begin. Only a plain file is read on for them: a pipe may wait.
  if (abgelehnt && abgelehnt->fall == Ablehnung::Fall::KeinMesswert && dateiGroesse > 0) {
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
  // Read on from a place: its byte order mark is among the bytes before it.
  if (fortgesetzt ? !datei.ueberspringe(bytesVorher) : !schneider.ueberspringeBom()) {
    return lehneAb(errno);
  }
  if (!fortgesetzt) {
    bytesVorher = schneider.uebersprungen();
  }
  if (datei.mappe() != nullptr) {
    // A sheet comes as a table with a separator of its own, whatever -t says.
    ausMappe = true;
    form =
        std::make_shared<const Eingabeform>(Eingabeform{Trennung::mit(kMappenTrenner), form->wahl});
  }
  dateiGroesse = datei.groesse();
  if (fortgesetzt) {  // what is left of it
    dateiGroesse -= std::min<std::size_t>(dateiGroesse, bytesVorher);
  }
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
    // Decided before its bytes are seen, none of them blanked: a reading can go on behind it.
    const bool fortsetzbar = ersteZeile.erledigt() && ersteGesehen && !kopfWartet;
    // Nothing left to see in the bytes: the parsers may read them, each its own piece.
    const bool planbar = !allein && fortsetzbar && !kommentare;
    const Gefuellt gefuellt = schneider.fuelle(
        stueck, [this](char* text, std::size_t laenge) { vorher(text, laenge); }, planbar);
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
    stueck.form = form;
    stueck.spalten = spaltenJeSchub();
    stueck.abgebrochen = gefuellt == Gefuellt::Lesefehler;
    stueck.fortsetzbar = fortsetzbar && !stueck.abgebrochen;
    if (gefuellt == Gefuellt::Zeilen ||
        ((gefuellt == Gefuellt::Ende || stueck.abgebrochen) && stueck.laenge > 0)) {
      band.gib();
    }
    if (gefuellt != Gefuellt::Zeilen) {
      return {gefuellt, grund, &stueck, nullptr};
    }
  }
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
  if (!uebernimm({stueck.werte, stueck.fehlend, stueck.gruppen}, stueck.angenommen, stueck.grund,
                 stueck.zeilenenden)) {
    return false;
  }
  bytesVorher += stueck.laenge;
  if (stueck.fortsetzbar && empfaenger.fragtStellen()) {
    sageStelle();
  }
  return true;
}

// The place behind the pieces taken, with what the first line decided. Those settings are made
// on the reading thread, but before the first piece that can be read on behind goes out, and
// that thread only looks at them from then on.
void Eingabelauf::sageStelle() {
  if (!stand) {
    stand = std::make_shared<const Fortsetzung>(Fortsetzung{lesart, form, ersteZeile});
  }
  empfaenger.stelle({eingabeNummer, bytesVorher, zeilenVorher, stand});
}

// From the first piece of a plain file: how many values the file holds, as far as the piece
// tells, so that the series can make room for them at once. A compressed file's text is more
// than its bytes: a guess from those alone fell short, and the series then grew by copies of
// itself into fresh memory.
void Eingabelauf::schaetze(const Stueck& stueck) {
  if (geschaetzt || dateiGroesse == 0 || stueck.laenge == 0) {
    return;
  }
  geschaetzt = true;
  const std::size_t werte = meisteWerte(stueck.werte);  // with groups too: a list a column
  const std::size_t text = offeneDatei->textGroesse();
  // A little more than the piece's share, and at most a value every two bytes, should the
  // piece mislead (or a header claim more than there is).
  constexpr double kSpielraum = 1.05;
  const double anzahl = static_cast<double>(werte) * kSpielraum * static_cast<double>(text) /
                        static_cast<double>(stueck.laenge);
  empfaenger.erwarte(static_cast<std::size_t>(std::min(anzahl, static_cast<double>(text) / 2)));
}

bool Eingabelauf::uebernimm(const Schub& schub, bool angenommen, const Ablehnung& grund,
                            std::size_t zeilenenden) {
  // A batch without values may come before the header that decides how many lists one has.
  if (meisteWerte(schub.werte) > 0 || schub.gruppen.spalten > 0) {
    const std::size_t zuviel = empfaenger.nimm(schub.werte, schub.gruppen, zeilenVorher);
    if (zuviel != Empfaenger::kKeine) {
      abgelehnt.emplace();
      abgelehnt->fall = Ablehnung::Fall::Gruppe;
      abgelehnt->grund = zuVieleGruppen();
      abgelehnt->zeile = schub.gruppen.zeilen[zuviel] + zeilenVorher;
      return false;
    }
  }
  if (!schub.fehlend.empty()) {
    empfaenger.fehlen(schub.fehlend);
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
  std::shared_ptr<const Eingabeform> gelesenMit = form;  // kept while the reader looks at it
  Leserwahl leser(lesart, *gelesenMit);
  std::size_t laenge = stueck.laenge;
  for (;;) {
    stueck.werte.assign(spaltenJeSchub(), {});
    const std::string_view block(stueck.text.data(), laenge);
    if (!kopfWartet) {  // else nothing is parsed until the header is decided
      const bool angenommen =
          block.empty() ? leser.ende(stueck.werte) : leser.lies(block, stueck.werte);
      const Fehlende fehlend = leser.nimmFehlende();
      if (!uebernimm({stueck.werte, fehlend, leser.nimmGruppen()}, angenommen, leser.ablehnung(),
                     0)) {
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
      const Fehlende fehlend = leser.nimmFehlende();
      return uebernimm({Werteschub(spaltenJeSchub()), fehlend, leser.nimmGruppen()}, false,
                       leser.ablehnung(), 0);
    }
    if (n < 0) {
      return kopfWartet ? entscheideKopf() : lehneAb(errno);
    }
    laenge = static_cast<std::size_t>(n);
    if (!sieh(stueck.text.data(), laenge, n == 0)) {
      return false;
    }
    if (form != gelesenMit) {
      gelesenMit = form;
      leser.nimmForm(*gelesenMit);
    }
  }
}

}  // namespace messreihe

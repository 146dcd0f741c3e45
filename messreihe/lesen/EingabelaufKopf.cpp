#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "lesen/Ablehnung.h"
#include "lesen/Eingabelauf.h"
#include "lesen/ErsteZeile.h"
#include "lesen/Felder.h"
#include "lesen/Kopf.h"
#include "lesen/Kopfsuche.h"
#include "lesen/Zahl.h"
#include "lesen/Zeichensatz.h"
#include "mappe/Blattschrift.h"

namespace messreihe {

namespace {

// A line's fields as records split, or its tokens as values do; none where its quotes are wrong.
std::vector<std::string> teile(const std::string& zeile, const Lesart& lesart,
                               const Trennung& trennung) {
  std::vector<std::string> teile;
  if (lesart.spalten.empty()) {
    std::size_t anfang = 0;
    while ((anfang = zeile.find_first_not_of(" \t\r;", anfang)) != std::string::npos) {
      const std::size_t ende = std::min(zeile.find_first_of(" \t\r;", anfang), zeile.size());
      teile.push_back(zeile.substr(anfang, ende - anfang));
      anfang = ende;
    }
  } else if (Ablehnung quote; !teileZeile(zeile, trennung, teile, quote)) {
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
std::string wieEinSatz(const std::string& kopf, const ErsteZeile& erste, const Lesart& lesart,
                       const Trennung& trennung) {
  const std::vector<std::string> felder = teile(kopf, lesart, trennung);
  const auto [zahlen, leere] = zahlenUndLeere(felder, lesart);
  const std::string zeile = std::to_string(erste.kommentarZeile());
  if (zahlen > 0 && zahlen + leere == felder.size()) {
    return erste.kommentarZeile() == 0
               ? "die Kopfzeile hat nur Zahlen: die Eingabe hat wohl keine (ohne --kopf lesen; "
                 "eine Kopfzeile aus Zahlen mit --kopf=ZEILE)"
               : "die Kopfzeile hat nur Zahlen; steht sie als Kommentar in Zeile " + zeile +
                     "? Option --kopf=" + zeile;
  }
  const std::vector<std::string> namen = teile(erste.kommentarText(), lesart, trennung);
  if (zahlen == 0 || erste.kommentarZeile() == 0 || lesart.spalten.empty() ||
      namen.size() != felder.size() ||
      zahlenUndLeere(namen, lesart) != std::pair<std::size_t, std::size_t>{}) {
    return "";
  }
  return "die Kopfzeile hat Zahlen, der Kommentar in Zeile " + zeile +
         " ebenso viele Namen; steht sie dort? Option --kopf=" + zeile;
}

}  // namespace

Trennung Eingabelauf::gefragteTrennung() const {
  return ausMappe ? Trennung::mit(kMappenTrenner) : lesart.trennung;
}

// --kopf=ZEILE past the input's end: said of the input, which has no such line to name.
bool Eingabelauf::keineKopfzeile() {
  const std::size_t zeilen = ersteZeile.zeilen();
  kopfAbgelehnt.emplace();
  kopfAbgelehnt->fall = Ablehnung::Fall::Lesefehler;
  kopfAbgelehnt->grund = "keine Zeile " + std::to_string(lesart.kopfZeile) +
                         " für die Kopfzeile: die Eingabe hat nur " + std::to_string(zeilen) +
                         (zeilen == 1 ? " Zeile" : " Zeilen") + " (Option --kopf=ZEILE)";
  return false;
}

// Looks for the first line with content in text, until it is found; then makes the input's
// form: the separator found on it, and with --kopf the columns its header names. False, with
// kopfAbgelehnt, when the header does not do.
bool Eingabelauf::sieh(char* text, std::size_t laenge, bool amEnde) {
  if (text != nullptr) {  // else the cutter showed it the bytes
    vorher(text, laenge);
  }
  // Once done with, it is not written to again: a Fortsetzung may be copied from it meanwhile.
  if (amEnde && !ersteZeile.erledigt()) {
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
  Trennung trennung = form->trennung;
  if (ersteZeile.gefunden() && trennung.zuFinden() && !lesart.spalten.empty()) {
    // A comma is a decimal comma with -d, unless a header says otherwise.
    trennung = erkenneTrenner(ersteZeile.text(), !lesart.dezimalkomma || lesart.kopf);
  }
  Spaltenwahl wahl = form->wahl;
  const bool angenommen = !lesart.kopf || nimmKopf(trennung, wahl);
  // Made once, here, and only read from now on: the pieces after it go out with it.
  form = std::make_shared<const Eingabeform>(Eingabeform{trennung, std::move(wahl)});
  if (kopfWartet) {
    return ersteZeile.sammeltDanach() || entscheideKopf();
  }
  return angenommen;
}

// The columns the header on the first line with content names, into wahl, for records split as
// trennung has it. False, with kopfAbgelehnt or (where the lines after it are to tell where the
// names are) kopfWartet, when it does not do.
bool Eingabelauf::nimmKopf(const Trennung& trennung, Spaltenwahl& wahl) {
  Ablehnung grund;
  grund.zeile = ersteZeile.zeile();
  // A header that is no UTF-8 is Windows-1252, Excel's German default.
  const std::string& kopf = ersteZeile.text();
  // Looked at only where no line is given: a header given is one whatever it holds.
  const std::string satz =
      lesart.kopfZeile == 0 ? wieEinSatz(kopf, ersteZeile, lesart, trennung) : "";
  if (ersteZeile.verbindendeZeile() != 0) {
    grund.fall = Ablehnung::Fall::Kopf;
    grund.grund = std::string("Kopfzeile: ") + kAnfuehrungVerbindetZeilen;
    grund.zeile = ersteZeile.verbindendeZeile();
  } else if (!satz.empty()) {
    grund.fall = Ablehnung::Fall::Kopf;
    grund.grund = satz;
  } else if (loeseKopf(istUtf8(kopf) ? kopf : ausWindows1252(kopf), lesart, trennung, wahl,
                       grund)) {
    if (ausMappe) {  // no shifted columns in a sheet: a cell right of the header's is one more,
      wahl.kopfFelder = std::max(wahl.kopfFelder, kMaxMappenSpalten);
      wahl.kopfBenannt = 0;  // and a row's last cells, left out, are empty ones
    }
    return true;
  } else if (grund.namenOrt == Ablehnung::Namenort::Anderswo) {  // a name is not in it
    if (std::string anderer = zeichensatzMitNamen(kopf, lesart, gefragteTrennung());
        !anderer.empty()) {
      grund.namenOrt = Ablehnung::Namenort::Zeichensatz;
      grund.namenSatz = std::move(anderer);
    } else {  // the lines after it may have the names
      kopfWartet = grund;
      return false;
    }
  }
  kopfAbgelehnt = grund;
  return false;
}

// A header that lacks a name, once the lines after it are gathered: refused, with the line that
// has the names, where one has.
bool Eingabelauf::entscheideKopf() {
  Ablehnung grund = *kopfWartet;
  kopfWartet.reset();
  if (const std::size_t danach =
          zeileMitNamen(ersteZeile.zeilenDanach(), lesart, gefragteTrennung());
      danach > 0) {
    grund.namenOrt = Ablehnung::Namenort::Zeile;
    grund.namenZeile = ersteZeile.ersteNachKopf() + danach - 1;
  }
  kopfAbgelehnt = grund;
  return false;
}

// Of the lines after the header, all gathered, the first whose field of the column is a value:
// where the values begin under rows of units. 0 where none of them is, or they are not all there.
std::size_t Eingabelauf::ersteWerteZeile(std::size_t spalte) const {
  if (ersteZeile.sammeltDanach() || spalte >= form->wahl.feldnummern.size()) {
    return 0;
  }
  const std::size_t danach = zeileMitWert(ersteZeile.zeilenDanach(), lesart, form->trennung,
                                          form->wahl.feldnummern[spalte]);
  return danach == 0 ? 0 : ersteZeile.ersteNachKopf() + danach - 1;
}

}  // namespace messreihe

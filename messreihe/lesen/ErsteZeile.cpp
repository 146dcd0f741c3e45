#include "lesen/ErsteZeile.h"

#include <cstddef>
#include <string>
#include <utility>

#include "lesen/Felder.h"

namespace messreihe {

// A byte between the header and the first record.
void ErsteZeile::ueberspringe(char& zeichen) {
  if (zeichen == '\n') {
    ++naechste;
  } else if (naechste < art.ab) {
    zeichen = ' ';
  }
}

// A byte after the header, gathered as it stands, up to kDanach lines or the bound of a line.
void ErsteZeile::merke(char zeichen) {
  if (zeichen == '\n') {
    danach.push_back(std::move(laufend));
    laufend.clear();
    danachFertig = danach.size() >= kDanach;
  } else if (++danachBytes > kMaxZeilenLaenge) {
    danachFertig = true;
  } else {
    laufend += zeichen;
  }
}

void ErsteZeile::sieh(char* text, std::size_t laenge) {
  for (std::size_t i = 0; i < laenge && !erledigt(); ++i) {
    if (zustand == Zustand::Fertig) {
      if (sammeltDanach()) {
        merke(text[i]);
      }
      ueberspringe(text[i]);
    } else if (text[i] == '\n') {
      zeilenende();
    } else {
      zeichen(text[i]);
    }
  }
}

void ErsteZeile::zeilenende() {
  // A stray quote that makes the count odd, or a quoted field opened after one, leaves the
  // header's end in doubt: refused at once, not gathered on up to the bound of a line.
  if (inAnfuehrung != (feldstand == Feldstand::Quotiert)) {
    verbindend = nummer + kopfZeilen;
    zustand = Zustand::Fertig;
    naechste = art.ab;  // nothing more to skip or gather: the input is refused
    danachFertig = true;
    return;
  }
  if (zustand == Zustand::Raute) {
    entscheideRaute('\n');
  }
  if (inAnfuehrung) {  // a header's quoted field may hold a line end
    ++kopfZeilen;
    inhalt += '\n';
    return;
  }
  zustand = zustand == Zustand::Inhalt ? Zustand::Fertig : Zustand::Zeilenanfang;
  if (zustand == Zustand::Fertig) {
    naechste = nummer + kopfZeilen + 1;
  } else {
    ++nummer;
    zeileBegonnen = false;
    inhalt.clear();
  }
}

void ErsteZeile::zeichen(char& zeichen) {
  zeileBegonnen = true;
  if (zustand == Zustand::Raute) {
    entscheideRaute(zeichen);
  } else if (zustand == Zustand::Zeilenanfang) {
    if (nummer < art.davor) {  // above the line asked for: skipped unread
      zeichen = ' ';
      return;
    }
    const bool kopfzeile = nummer == art.zeile;
    if (!kopfzeile && leerAmAnfang(zeichen, art.trennung.zeichen)) {
      // still at the line's start
    } else if (art.kommentar == 0 || zeichen != art.kommentar || (kopfzeile && !art.tabelle)) {
      zustand = Zustand::Inhalt;
    } else if (art.kopf && art.tabelle) {
      zustand = Zustand::Raute;
    } else {
      beginneKommentar();
    }
  }
  if (art.kopf && zustand == Zustand::Inhalt) {
    kopfzeichen(zeichen);
  }
  std::string& ziel = zustand == Zustand::Kommentar ? kommentar : inhalt;
  if (sammle && ziel.size() <= kMaxZeilenLaenge) {
    ziel += zeichen;
  }
  // A blank at a line's start may be a separator found later: it stays.
  if (((sammle || art.tabelle) && zustand == Zustand::Kommentar) ||
      (art.kopf && (zustand == Zustand::Inhalt || zustand == Zustand::Raute))) {
    zeichen = ' ';
  }
}

// A '#' before a separator is a header's first name ("#;Temperatur"), else (or declared) it marks
// a comment; on the header's own line, it is left out ("# t U I", as numpy writes a header).
void ErsteZeile::entscheideRaute(char zeichen) {
  const bool trennt =
      !art.erklaert && zeichen != ' ' &&
      (zeichen != '\t' || !art.trennung.eigenesZeichen() || art.trennung.ist('\t')) &&
      trenntFelder(zeichen);
  if (trennt) {
    zustand = Zustand::Inhalt;
    kopfzeichen(art.kommentar);
  } else if (nummer == art.zeile) {
    zustand = Zustand::Inhalt;
    if (!inhalt.empty()) {
      inhalt.pop_back();
    }
  } else {
    beginneKommentar();
  }
}

// A quote opens a quoted field only at a field's start, and one right after the quote that closed
// it is a quote inside it (""); anywhere else it is a stray one, a byte of its unquoted field.
void ErsteZeile::kopfzeichen(char zeichen) {
  if (zeichen == '"') {
    inAnfuehrung = !inAnfuehrung;
    if (feldstand == Feldstand::Quotiert) {
      feldstand = Feldstand::Geschlossen;
    } else if (feldstand != Feldstand::Offen) {
      feldstand = Feldstand::Quotiert;
    }
  } else if (feldstand != Feldstand::Quotiert) {
    feldstand = trenntFelder(zeichen) ? Feldstand::Anfang : Feldstand::Offen;
  }
}

// Whether a field may start after the byte. The separator may be found from the header itself,
// so without one given any byte that may be it counts.
bool ErsteZeile::trenntFelder(char zeichen) const {
  if (zeichen == ' ' || zeichen == '\t') {
    return true;
  }
  if (art.trennung.eigenesZeichen()) {
    return art.trennung.ist(zeichen);
  }
  return zeichen == ';' || zeichen == '|' || zeichen == ',';
}

}  // namespace messreihe

#include "lesen/Gruppen.h"

#include <algorithm>
#include <utility>

#include "lesen/Zeitstempel.h"

namespace messreihe {

void fuegeTeilAn(std::string& schluessel, std::string_view teil, bool letzter) {
  if (!letzter) {
    schluessel.append(std::to_string(teil.size())).push_back(':');
  }
  schluessel.append(teil);
}

std::vector<std::string> schluesselTeile(std::string_view schluessel, std::size_t teile) {
  std::vector<std::string> liste;
  for (std::size_t j = 0; j + 1 < teile; ++j) {
    const std::size_t doppelpunkt = schluessel.find(':');
    std::size_t laenge = 0;
    for (const char ziffer : schluessel.substr(0, doppelpunkt)) {
      laenge = 10 * laenge + static_cast<std::size_t>(ziffer - '0');
    }
    liste.emplace_back(schluessel.substr(doppelpunkt + 1, laenge));
    schluessel.remove_prefix(doppelpunkt + 1 + laenge);
  }
  liste.emplace_back(schluessel);
  return liste;
}

std::string zuVieleGruppen() {
  return "mehr als " + std::to_string(kMaxGruppen) +
         " Gruppen: jeder Schlüssel ist eine (eine Spalte, deren Werte sich wiederholen, oder "
         "--je mit einer längeren Spanne fasst mehr Sätze zusammen)";
}

Lesart mitSchluesselspalten(const Lesart& lesart) {
  Lesart mit = lesart;
  for (const Gruppenteil& teil : lesart.gruppen) {
    mit.spalten.push_back(teil.spalte);
  }
  return mit;
}

Spaltenwahl ohneSchluesselspalten(const Spaltenwahl& wahl, std::size_t teile) {
  Spaltenwahl ohne = wahl;
  const auto kuerze = [teile](auto& liste) {
    liste.resize(liste.size() - std::min(teile, liste.size()));
  };
  kuerze(ohne.feldnummern);
  kuerze(ohne.namen);
  kuerze(ohne.angaben);
  return ohne;
}

Gruppierer::Gruppierer(const Lesart& lesart, std::size_t werteSpalten, Gruppenschub* ablage)
    : spalten(werteSpalten),
      je(lesart.je),
      format(lesart.zeitformat),
      teile(lesart.gruppen.size()),
      gesehen(lesart.gruppen.size()),
      werte(werteSpalten),
      hatWert(werteSpalten),
      schub(ablage != nullptr ? ablage : &eigene),
      buch(lesart.gruppenbuch) {
  for (const Gruppenteil& teil : lesart.gruppen) {
    zeit.push_back(teil.zeit ? 1 : 0);
  }
  einfach = zeit.size() == 1 && zeit[0] == 0;
  leereSchub();
}

// The marks of the record before are cleared where it was taken: a fill of a few bytes was a
// call to memset each record.
void Gruppierer::beginne() {
  begonnen = true;
  kurz = kLang;
  if (!std::exchange(sauber, false)) {
    std::fill(gesehen.begin(), gesehen.end(), 0);
    std::fill(hatWert.begin(), hatWert.end(), 0);
  }
}

Gruppierer::Ende Gruppierer::schliesse(Werteschub& listen, Fehlende& fehlend, bool uebersprungen,
                                       std::size_t zeile) {
  if (!std::exchange(begonnen, false)) {
    return Ende::Genommen;
  }
  if (std::exchange(frisch, false)) {
    leereSchub();
  }
  bool ganz = true;
  for (char& teil : gesehen) {
    ganz = ganz && teil != 0;
    teil = 0;
  }
  bool fehlt = false;  // a value column's
  bool irgendwo = false;
  for (std::size_t k = 0; k < fehlend.size(); ++k) {
    fehlt = fehlt || (k < spalten && fehlend[k] > 0);
    irgendwo = irgendwo || fehlend[k] > 0;
  }
  if (!ganz) {
    ++schub->ohneSchluessel;
    std::fill(fehlend.begin(), fehlend.end(), 0);
    return Ende::OhneSchluessel;
  }
  if (!einfach && !baueSchluessel()) {
    return Ende::KeinStempel;
  }
  const std::uint32_t gruppe = gruppeVon(zeile, !fehlt);
  std::vector<std::vector<std::uint32_t>>& jeWert = schub->jeWert;
  for (std::size_t spalte = 0; spalte < spalten; ++spalte) {
    if (hatWert[spalte] != 0) {
      hatWert[spalte] = 0;
      if (!uebersprungen) {
        listen[spalte].push_back(werte[spalte]);
        jeWert[spalte].push_back(gruppe);
      }
    }
  }
  sauber = true;
  if (irgendwo) {
    zaehleFehlende(gruppe, fehlend);
  }
  return Ende::Genommen;
}

// A record's values skipped to its group's counts, and fehlend zeroed.
void Gruppierer::zaehleFehlende(std::uint32_t gruppe, Fehlende& fehlend) {
  for (std::size_t spalte = 0; spalte < spalten && spalte < fehlend.size(); ++spalte) {
    if (fehlend[spalte] > 0) {
      const std::size_t erste = std::size_t{gruppe} * spalten;
      fehlendJeListe.resize(std::max(fehlendJeListe.size(), erste + spalten));
      fehlendJeListe[erste + spalte] += fehlend[spalte];
    }
  }
  std::fill(fehlend.begin(), fehlend.end(), 0);
}

// The record's key from its parts, a stamp's part the span it falls in; false at a stamp that
// is none. A key of one column's text is that text itself.
bool Gruppierer::baueSchluessel() {
  if (teile.size() == 1) {
    return zeit[0] == 0 || leseSpanne(0);
  }
  schluessel.clear();
  for (std::size_t j = 0; j < teile.size(); ++j) {
    std::string_view text = teile[j];
    if (zeit[j] != 0) {
      if (!leseSpanne(j)) {
        return false;
      }
      text = spanne;
    }
    fuegeTeilAn(schluessel, text, j + 1 == teile.size());
  }
  return true;
}

// The span of part j's stamp into spanne; false where it is none.
bool Gruppierer::leseSpanne(std::size_t j) {
  abgelehnt = j;
  return zeitspanne(teile[j], je, format, spanne);
}

// The record's key: of one part its text, or its stamp's span, as it stands.
std::string_view Gruppierer::text() {
  if (kurz == kLang) {
    return teile.size() > 1 ? schluessel : zeit[0] != 0 ? spanne : teile[0];
  }
  const std::size_t laenge = kurz >> 56U;
  for (std::size_t i = 0; i < laenge; ++i) {
    kurzZeichen[i] = static_cast<char>((kurz >> (8U * i)) & 0xffU);
  }
  return {kurzZeichen.data(), laenge};
}

// A short key's group in the run from the parser's Kurzbuch where it has it; else as suche finds
// it, kept there where that is the run's.
std::uint32_t Gruppierer::gruppeVon(std::size_t zeile, bool mitBuch) {
  const bool merken = mitBuch && kurz != kLang && buch != nullptr;
  if (merken) {
    if (const std::uint32_t gruppe = kurzbuch.finde(kurz); gruppe != Kurzbuch::kKeine) {
      return gruppe;
    }
  }
  const std::uint32_t gruppe = suche(text(), zeile, mitBuch);
  if (merken && (gruppe & Gruppenschub::kImBuch) != 0) {
    kurzbuch.merke(kurz, gruppe);
  }
  return gruppe;
}

// A key the book has is its run's group, marked, and else one of the batch's; mitBuch false: one
// of the batch's in any case, whose skipped values are counted by it. With a book of many keys,
// the key waits to be looked up with the others of the batch (loese).
std::uint32_t Gruppierer::suche(std::string_view text, std::size_t zeile, bool mitBuch) {
  constexpr std::uint32_t kMarken = Gruppenschub::kImBuch | kOffen;
  // A short key is compared as its word: most keys of many groups are not the one before.
  const bool wieVorher =
      kurz != kLang ? letzteKurz == kurz : letzteKurz == kLang && letzterText == text;
  if (letzteGilt && (mitBuch || (letzte & kMarken) == 0) && wieVorher) {
    return letzte;
  }
  const std::uint64_t h = hashwert(text);
  const bool imBuchSuchen = mitBuch && buch != nullptr;
  if (imBuchSuchen && !buch->klein()) {
    letzte = kOffen | static_cast<std::uint32_t>(offen.size());
    offen.push_back({h, offenTexte.size(), text.size(), zeile});
    offenTexte.append(text);
  } else if (const std::size_t imBuch = imBuchSuchen ? buch->finde(text, h) : Gruppenbuch::kKeine;
             imBuch != Gruppenbuch::kKeine) {
    letzte = static_cast<std::uint32_t>(imBuch) | Gruppenschub::kImBuch;
  } else {
    loese();  // the keys before are the batch's before this one
    letzte = static_cast<std::uint32_t>(imBatch(text, h, zeile));
  }
  letzteKurz = kurz;
  if (kurz == kLang) {
    letzterText.assign(text);
  }
  letzteGilt = true;
  return letzte;
}

std::size_t Gruppierer::imBatch(std::string_view text, std::uint64_t h, std::size_t zeile) {
  const std::size_t g = schub->finde(text, h);
  return g != Schluesseltafel::kKeine ? g : schub->fuegeAn(text, h, zeile);
}

// The keys waiting, in the order they came, each asking for its place in the book a few keys
// ahead; the values' marks of them replaced by what they are.
void Gruppierer::loese() {
  if (offen.empty()) {
    return;
  }
  geloest.resize(offen.size());
  constexpr std::size_t kVoraus = 8;
  for (std::size_t i = 0; i < offen.size(); ++i) {
    if (i + kVoraus < offen.size()) {
      buch->vorab(offen[i + kVoraus].h);
    }
    const Offen& warten = offen[i];
    const std::string_view text(offenTexte.data() + warten.anfang, warten.laenge);
    const std::size_t imBuch = buch->finde(text, warten.h);
    geloest[i] = imBuch != Gruppenbuch::kKeine
                     ? static_cast<std::uint32_t>(imBuch) | Gruppenschub::kImBuch
                     : static_cast<std::uint32_t>(imBatch(text, warten.h, warten.zeile));
  }
  for (std::size_t spalte = 0; spalte < schub->jeWert.size() && spalte < gepatcht.size();
       ++spalte) {
    std::vector<std::uint32_t>& liste = schub->jeWert[spalte];
    for (std::size_t k = gepatcht[spalte]; k < liste.size(); ++k) {
      if ((liste[k] & kOffen) != 0) {
        liste[k] = geloest[liste[k] & ~kOffen];
      }
    }
    gepatcht[spalte] = liste.size();
  }
  if (letzteGilt && (letzte & kOffen) != 0) {
    letzte = geloest[letzte & ~kOffen];
  }
  offen.clear();
  offenTexte.clear();
}

void Gruppierer::leereSchub() {
  schub->leere(spalten);
  gepatcht.assign(spalten, 0);
}

void Gruppierer::nimmGruppen(Gruppenschub& ziel) {
  loese();
  if (&ziel != schub) {
    std::swap(ziel, *schub);
    leereSchub();
  } else {
    frisch = true;  // emptied when the next record comes, as ziel is read until then
  }
  letzteGilt = false;
}

Fehlende Gruppierer::nimmFehlende() { return std::exchange(fehlendJeListe, {}); }

}  // namespace messreihe

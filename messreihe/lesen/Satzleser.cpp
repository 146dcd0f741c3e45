#include "lesen/Satzleser.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "lesen/Satzfelder.h"
#include "lesen/Zahl.h"
#include "lesen/Zeitstempel.h"

namespace messreihe {

namespace {

// An empty line, or a line of empty fields: no record in it. Fields split by blanks are never
// empty, and a ';' between them is a byte of a field. A '#' starts a record like any byte:
// comments above the first record are blanked before, declared ones (--kommentar) everywhere.
bool ohneSatz(std::string_view zeile, const Trennung& trennung) {
  const char trenner = trennung.zeichen;
  std::size_t inhalt = 0;
  while (inhalt < zeile.size() && leerAmAnfang(zeile[inhalt], trenner)) {
    ++inhalt;
  }
  if (inhalt == zeile.size()) {
    return true;
  }
  if (!trennung.eigenesZeichen()) {
    return false;
  }
  while (inhalt < zeile.size() && (zeile[inhalt] == trenner || zeile[inhalt] == '\r' ||
                                   leerImFeld(zeile[inhalt], trenner))) {
    ++inhalt;
  }
  return inhalt == zeile.size();
}

}  // namespace

bool Satzleser::lies(std::string_view block, Werteschub& werte) {
  if (gescheitert) {
    return false;
  }
  wahlGesehen = false;
  // Without a quote in the block, no line end in it can be inside quotes, but one left open.
  const bool anfuehrung = std::memchr(block.data(), '"', block.size()) != nullptr;
  // The short way is looked at again after each line the walk reads: with groups, the first
  // record makes it.
  while (liesSchlicht(block, anfuehrung, werte) && !block.empty() && !gescheitert) {
    const char* const blockEnde = block.data() + block.size();
    const char* zeilenende = naechstesByte(block.data(), blockEnde, '\n');
    zeilenende = zeilenende == blockEnde ? nullptr : zeilenende;
    const std::size_t laenge =
        zeilenende == nullptr ? block.size() : static_cast<std::size_t>(zeilenende - block.data());
    const std::string_view teil = block.substr(0, laenge);
    const bool offenInAnfuehrung = offenUngerade != (anfuehrung && ungeradeAnfuehrung(teil));
    if (zeilenende == nullptr || !offen.empty() || offenInAnfuehrung) {
      // Kept up to the bound only: a longer line is refused, and this says so at once.
      if (offen.size() + laenge > kMaxZeilenLaenge) {
        return lehneZuLangAb(teil);
      }
      offen.append(teil);
      offenUngerade = offenInAnfuehrung;
      if (zeilenende == nullptr) {
        return true;
      }
      if (offenInAnfuehrung) {  // a line end inside quotes: the record goes on, or is refused
        setzeFort();
        block.remove_prefix(laenge + 1);
        continue;
      }
      const std::string zeile = std::move(offen);
      offen.clear();
      if (!liesZeile(zeile, werte)) {
        return false;
      }
    } else if (!liesZeile(teil, werte)) {
      return false;
    }
    aktuelleZeile += 1 + std::exchange(offenZeilen, 0);
    block.remove_prefix(laenge + 1);
  }
  return !gescheitert;
}

// A line longer than a line may be, teil its end so far.
bool Satzleser::lehneZuLangAb(std::string_view teil) {
  satz = offen.empty() ? teil : std::string_view(offen);
  return lehneAb(Ablehnung::Fall::ZeileZuLang, 0);
}

bool Satzleser::ende(Werteschub& werte) {
  if (gescheitert) {
    return false;
  }
  if (offen.empty()) {
    return true;
  }
  wahlGesehen = false;
  const std::string zeile = std::move(offen);
  offen.clear();
  return liesZeile(zeile, werte);
}

// A line end inside quotes: the record goes on. Unless a stray quote in an unquoted field of
// its first line leaves that line end outside any quoted field: then refused at once, at that
// line, as the whole record would be, not gathered on up to the bound of a line (a '#' comment
// with a quote among the records).
void Satzleser::setzeFort() {
  offen += '\n';
  if (offenZeilen++ > 0) {
    return;
  }
  satz = offen;
  if (const char* const stelle = zeilenendeAusserhalb(offen, trennung)) {
    abgelehnt.grund = kAnfuehrungVerbindetZeilen;
    lehneAb(Ablehnung::Fall::Anfuehrung, 0, {}, stelle);
  }
}

bool Satzleser::liesZeile(std::string_view zeile, Werteschub& werte) {
  return liesSatz(zeile, werte) && (!gruppierer || schliesseGruppe(werte));
}

// A record read, or skipped, goes to its group; a key's stamp that is none refuses it.
bool Satzleser::schliesseGruppe(Werteschub& werte) {
  const Gruppierer::Ende ende =
      gruppierer->schliesse(werte, fehlend, std::exchange(uebersprungen, false), aktuelleZeile);
  if (ende != Gruppierer::Ende::KeinStempel) {
    return true;
  }
  abgelehnt.grund = keinZeitstempel(gruppierer->stempel(), gruppenArt->zeitformat);
  return lehneAb(Ablehnung::Fall::Gruppe, wertSpalten + gruppierer->abgelehnterTeil());
}

void Satzleser::nimmGruppen(Gruppenschub& ziel) {
  if (gruppierer) {
    gruppierer->nimmGruppen(ziel);
    return;
  }
  // No record yet, so the columns may still be being decided: what the Lesart selects says
  // that the batch, without a key, is one of groups.
  std::size_t spalten = 0;
  if (gruppenArt != nullptr) {
    const std::size_t alle = gruppenArt->spalten.size();
    spalten = std::max<std::size_t>(alle - std::min(alle, gruppenArt->gruppen.size()), 1);
  }
  ziel.leere(spalten);
}

bool Satzleser::liesSatz(std::string_view zeile, Werteschub& werte) {
  satz = zeile;
  if (zeile.size() > kMaxZeilenLaenge) {
    return lehneAb(Ablehnung::Fall::ZeileZuLang, 0);
  }
  if (ohneSatz(zeile, trennung)) {
    return true;
  }
  if (!wahlGesehen) {
    ordneWahl();
  }
  zeiger = 0;
  const std::size_t letztes = letztesGewaehlt;
  if (gruppierer) {
    gruppierer->beginne();
  }
  // With a header and fields split by blanks, the walk goes on to its last field, to see
  // whether more follow; with a separator, those past the last selected are counted after it.
  const std::size_t bis = trennung.eigenesZeichen()
                              ? letztes
                              : std::max(letztes, wahl->kopfFelder > 0 ? wahl->kopfFelder - 1 : 0);
  if (fehlend.size() < wahl->feldnummern.size()) {
    fehlend.resize(wahl->feldnummern.size());
  }
  const bool zurueck = luecken && wahl->kopfFelder > 0;  // a short record is taken back
  if (zurueck) {
    merkeStand(werte);
  }
  if (offenZeilen > 0) {  // its line ends must all be inside quoted fields
    if (const char* stelle = zeilenendeAusserhalb(zeile, trennung)) {
      abgelehnt.grund = kAnfuehrungVerbindetZeilen;
      return lehneAb(Ablehnung::Fall::Anfuehrung, 0, {}, stelle);
    }
  }
  const Gang gang = geheFelder(zeile, trennung, bis, unquotiert,
                               [&](std::size_t feld, std::string_view inhalt, const char* ort) {
                                 return feld > letztes || nimmFeld(feld, inhalt, ort, werte);
                               });
  if (gang.fehler != nullptr) {
    abgelehnt.grund = gang.fehler;
    return lehneAb(Ablehnung::Fall::Anfuehrung, 0, {}, gang.stelle);
  }
  if (gang.angehalten) {
    return std::exchange(kurzerSatz, false) && ueberspringeSatz(werte);
  }
  const std::size_t felder = felderIm(gang);
  if (wahl->kopfFelder > 0 && felder > wahl->kopfFelder &&
      zaehleFelder(zeile, trennung, wahl->kopfFelder).belegt > wahl->kopfFelder) {
    return lehneAb(Ablehnung::Fall::ZuVieleFelder, 0);
  }
  if (felder < wahl->kopfBenannt) {
    return zurueck ? ueberspringeSatz(werte) : lehneAb(Ablehnung::Fall::KurzerSatz, 0);
  }
  std::size_t fehlt = 0;
  if (!luecken && fehltEinFeld(felder, fehlt)) {  // where the field would have come
    return lehneAb(Ablehnung::Fall::KeineSpalte, fehlt, {}, zeile.data() + zeile.size());
  }
  if (luecken) {
    zaehleFehlende(felder);
  }
  return true;
}

void Satzleser::zaehleFehlende(std::size_t anzahl) {
  for (std::size_t i = 0; i < wahl->feldnummern.size(); ++i) {
    fehlend[i] += wahl->feldnummern[i] >= anzahl ? 1U : 0U;
  }
}

// Whether a selected field lies past a line's anzahl fields; spalte is then the first of them in
// the line's order.
bool Satzleser::fehltEinFeld(std::size_t anzahl, std::size_t& spalte) const {
  bool fehlt = false;
  for (std::size_t i = 0; i < wahl->feldnummern.size(); ++i) {
    if (wahl->feldnummern[i] >= anzahl &&
        (!fehlt || wahl->feldnummern[i] < wahl->feldnummern[spalte])) {
      spalte = i;
      fehlt = true;
    }
  }
  return fehlt;
}

// The selection may be filled in after the reader is made, so it is put in order when it is
// first seen, or seen changed; looked at once a block, as it cannot change while one is read.
void Satzleser::ordneWahl() {
  wahlGesehen = true;
  if (geordnet != wahl->feldnummern) {
    geordnet = wahl->feldnummern;
    nachFeld.clear();
    for (std::size_t i = 0; i < geordnet.size(); ++i) {
      nachFeld.emplace_back(geordnet[i], i);
    }
    std::sort(nachFeld.begin(), nachFeld.end());
    // No record came before the columns were known: the groups start with them.
    wertSpalten = geordnet.size();
    if (gruppenArt != nullptr) {
      wertSpalten -= std::min(wertSpalten, gruppenArt->gruppen.size());
      gruppierer.emplace(*gruppenArt, wertSpalten, ablage);
    }
  }
  letztesGewaehlt = nachFeld.empty() ? 0 : nachFeld.back().first;
}

bool Satzleser::nimmFeld(std::size_t feld, std::string_view inhalt, const char* ort,
                         Werteschub& werte) {
  while (zeiger < nachFeld.size() && nachFeld[zeiger].first < feld) {
    ++zeiger;
  }
  for (; zeiger < nachFeld.size() && nachFeld[zeiger].first == feld; ++zeiger) {
    const std::size_t i = nachFeld[zeiger].second;
    if (i >= wertSpalten) {  // a part of the key
      gruppierer->teil(i - wertSpalten, inhalt);
      continue;
    }
    if (inhalt.empty()) {
      if (!luecken) {
        return lehneAb(Ablehnung::Fall::SpalteLeer, i, {}, ort);
      }
      ++fehlend[i];
      continue;
    }
    double wert = 0;
    const bool zahl = alsZahl(inhalt, dezimalzeichen, tausender, ungruppiert, wert);
    if (fehlwerte != nullptr && fehlwerte->trifft(inhalt, zahl ? &wert : nullptr, dezimalzeichen)) {
      ++fehlend[i];
      continue;
    }
    if (!zahl) {
      return lehneAb(Ablehnung::Fall::KeinMesswert, i, inhalt, ort);
    }
    if (gruppierer) {
      gruppierer->wert(i, wert);
    } else {
      werte[i].push_back(wert);
    }
  }
  return true;
}

}  // namespace messreihe

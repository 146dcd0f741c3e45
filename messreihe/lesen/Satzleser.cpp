#include "lesen/Satzleser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "lesen/Zahl.h"

namespace messreihe {

namespace {

// An empty line, a comment, or a line of empty fields: no record in it. Fields split by blanks
// are never empty, and a ';' between them is a byte of a field.
bool ohneSatz(std::string_view zeile, char trenner) {
  std::size_t inhalt = 0;
  while (inhalt < zeile.size() && leerAmAnfang(zeile[inhalt], trenner)) {
    ++inhalt;
  }
  if (inhalt == zeile.size() || zeile[inhalt] == '#') {
    return true;
  }
  if (trenner == 0) {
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
  // Without a quote in the block, no line end in it can be inside quotes, but one left open.
  const bool anfuehrung = std::memchr(block.data(), '"', block.size()) != nullptr;
  while (!block.empty()) {
    const auto* zeilenende =
        static_cast<const char*>(std::memchr(block.data(), '\n', block.size()));
    const std::size_t laenge =
        zeilenende == nullptr ? block.size() : static_cast<std::size_t>(zeilenende - block.data());
    const std::string_view teil = block.substr(0, laenge);
    const bool offenInAnfuehrung = offenUngerade != (anfuehrung && ungeradeAnfuehrung(teil));
    if (zeilenende == nullptr || !offen.empty() || offenInAnfuehrung) {
      // Kept up to the bound only: a longer line is refused, and this says so at once.
      if (offen.size() + laenge > kMaxZeilenLaenge) {
        return lehneAb(Ablehnung::Art::ZeileZuLang, 0);
      }
      offen.append(teil);
      offenUngerade = offenInAnfuehrung;
      if (zeilenende == nullptr) {
        return true;
      }
      if (offenInAnfuehrung) {  // a line end inside quotes: the record goes on
        offen += '\n';
        ++offenZeilen;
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
  return true;
}

bool Satzleser::ende(Werteschub& werte) {
  if (gescheitert) {
    return false;
  }
  if (offen.empty()) {
    return true;
  }
  const std::string zeile = std::move(offen);
  offen.clear();
  return liesZeile(zeile, werte);
}

bool Satzleser::liesZeile(std::string_view zeile, Werteschub& werte) {
  if (zeile.size() > kMaxZeilenLaenge) {
    return lehneAb(Ablehnung::Art::ZeileZuLang, 0);
  }
  if (ohneSatz(zeile, felder.trenner)) {
    return true;
  }
  if (geordnet != wahl.felder) {
    ordneWahl();
  }
  zeiger = 0;
  const std::size_t letztes = nachFeld.empty() ? 0 : nachFeld.back().first;
  // With a header, the walk goes on to its last field, to see whether more follow.
  const std::size_t bis = std::max(letztes, wahl.kopfFelder > 0 ? wahl.kopfFelder - 1 : 0);
  satz = zeile;
  if (offenZeilen > 0) {  // its line ends must all be inside quoted fields
    if (const char* stelle = zeilenendeAusserhalb(zeile, felder)) {
      abgelehnt.grund = kAnfuehrungVerbindetZeilen;
      return lehneAb(Ablehnung::Art::Anfuehrung, 0, {}, stelle);
    }
  }
  const Gang gang = geheFelder(zeile, felder, bis, unquotiert,
                               [&](std::size_t feld, std::string_view inhalt, const char* ort) {
                                 return feld > letztes || nimmFeld(feld, inhalt, ort, werte);
                               });
  if (gang.fehler != nullptr) {
    abgelehnt.grund = gang.fehler;
    return lehneAb(Ablehnung::Art::Anfuehrung, 0, {}, gang.stelle);
  }
  if (gang.angehalten) {
    return false;
  }
  if (wahl.kopfFelder > 0 && (gang.mehr || gang.felder > wahl.kopfFelder)) {
    return lehneAb(Ablehnung::Art::ZuVieleFelder, 0);
  }
  std::size_t fehlt = 0;
  if (!luecken && fehltEinFeld(gang.felder, fehlt)) {  // where the field would have come
    return lehneAb(Ablehnung::Art::KeineSpalte, fehlt, {}, zeile.data() + zeile.size());
  }
  return true;
}

// Whether a selected field lies past a line's anzahl fields; spalte is then the first of them in
// the line's order.
bool Satzleser::fehltEinFeld(std::size_t anzahl, std::size_t& spalte) const {
  bool fehlt = false;
  for (std::size_t i = 0; i < wahl.felder.size(); ++i) {
    if (wahl.felder[i] >= anzahl && (!fehlt || wahl.felder[i] < wahl.felder[spalte])) {
      spalte = i;
      fehlt = true;
    }
  }
  return fehlt;
}

// The selection may be filled in after the reader is made, so it is put in order when it is
// first seen, or seen changed.
void Satzleser::ordneWahl() {
  geordnet = wahl.felder;
  nachFeld.clear();
  for (std::size_t i = 0; i < geordnet.size(); ++i) {
    nachFeld.emplace_back(geordnet[i], i);
  }
  std::sort(nachFeld.begin(), nachFeld.end());
}

bool Satzleser::nimmFeld(std::size_t feld, std::string_view inhalt, const char* ort,
                         Werteschub& werte) {
  while (zeiger < nachFeld.size() && nachFeld[zeiger].first < feld) {
    ++zeiger;
  }
  for (; zeiger < nachFeld.size() && nachFeld[zeiger].first == feld; ++zeiger) {
    const std::size_t i = nachFeld[zeiger].second;
    if (inhalt.empty()) {
      if (!luecken) {
        return lehneAb(Ablehnung::Art::SpalteLeer, i, {}, ort);
      }
      continue;
    }
    double wert = 0;
    const bool zahl = alsZahl(inhalt, dezimalzeichen, tausender, ungruppiert, wert);
    if (fehlwerte != nullptr && fehlwerte->trifft(inhalt, zahl ? &wert : nullptr, dezimalzeichen)) {
      continue;
    }
    if (!zahl) {
      return lehneAb(Ablehnung::Art::KeinMesswert, i, inhalt, ort);
    }
    werte[i].push_back(wert);
  }
  return true;
}

bool Satzleser::lehneAb(Ablehnung::Art art, std::size_t spalte, std::string_view token,
                        const char* stelle) {
  gescheitert = true;
  // A record with more fields than its header is refused as such, whatever field it shifted, at
  // the first field too many.
  if (wahl.kopfFelder > 0 &&
      (art == Ablehnung::Art::KeinMesswert || art == Ablehnung::Art::SpalteLeer ||
       art == Ablehnung::Art::ZuVieleFelder)) {
    const char* zuviel = nullptr;
    std::string puffer;
    const Gang gang =
        geheFelder(satz, felder, SIZE_MAX, puffer,
                   [&](std::size_t feld, std::string_view /*inhalt*/, const char* ort) {
                     zuviel = feld == wahl.kopfFelder ? ort : zuviel;
                     return true;
                   });
    if (gang.fehler == nullptr && gang.felder > wahl.kopfFelder) {
      art = Ablehnung::Art::ZuVieleFelder;
      stelle = zuviel;
      abgelehnt.felder = gang.felder;
      abgelehnt.kopfFelder = wahl.kopfFelder;
    }
  }
  abgelehnt.art = art;
  abgelehnt.zeile = aktuelleZeile;
  // In a record of several lines, the line the fault is on.
  if (offenZeilen > 0 && stelle != nullptr && stelle >= satz.data() &&
      stelle <= satz.data() + satz.size()) {
    abgelehnt.zeile += static_cast<std::size_t>(std::count(satz.data(), stelle, '\n'));
  }
  abgelehnt.spalte = spalte;
  abgelehnt.erstesInZeile = true;  // only the selected fields count as tokens of a record
  if (art == Ablehnung::Art::KeinMesswert) {
    zeigeToken(token, dezimalzeichen, abgelehnt);
  }
  return false;
}

}  // namespace messreihe

#include "lesen/Satzfelder.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "lesen/Ablehnung.h"
#include "lesen/Satzleser.h"

namespace messreihe {

Feldzahl zaehleFelder(std::string_view satz, const Trennung& trennung, std::size_t ab) {
  Feldzahl zahl;
  std::string puffer;
  const Gang gang = geheFelder(satz, trennung, SIZE_MAX, puffer,
                               [&](std::size_t feld, std::string_view inhalt, const char* ort) {
                                 if (!inhalt.empty()) {
                                   zahl.belegt = feld + 1;
                                   zahl.zuviel =
                                       feld >= ab && zahl.zuviel == nullptr ? ort : zahl.zuviel;
                                 }
                                 return true;
                               });
  zahl.anzahl = gang.felder;
  zahl.fehler = gang.fehler != nullptr;
  return zahl;
}

namespace {

// Whether a record's line begins as a comment would: with a '#' (where it is no separator)
// followed by a blank or nothing, or on a line without a separator. "#3;x", a sample's number,
// or "#NV;x" begin a record.
bool wieKommentar(std::string_view zeile, const Trennung& trennung) {
  const char trenner = trennung.zeichen;
  std::size_t inhalt = 0;
  while (inhalt < zeile.size() && leerAmAnfang(zeile[inhalt], trenner)) {
    ++inhalt;
  }
  if (trennung.ist('#') || inhalt == zeile.size() || zeile[inhalt] != '#') {
    return false;
  }
  zeile = zeile.substr(inhalt + 1);
  zeile = zeile.substr(0, zeile.find('\n'));
  return zeile.empty() || leerAmAnfang(zeile[0], trenner) ||
         (trennung.eigenesZeichen() && zeile.find(trenner) == std::string_view::npos);
}

}  // namespace

bool Satzleser::lehneAb(Ablehnung::Fall art, std::size_t spalte, std::string_view token,
                        const char* stelle) {
  // A record with more or fewer fields than its header is refused as such, whatever field it
  // shifted: one with more at the first field too many; one with fewer skipped with luecken.
  if (wahl->kopfFelder > 0 &&
      (art == Ablehnung::Fall::KeinMesswert || art == Ablehnung::Fall::SpalteLeer ||
       art == Ablehnung::Fall::ZuVieleFelder || art == Ablehnung::Fall::KurzerSatz)) {
    const Feldzahl zahl = zaehleFelder(satz, trennung, wahl->kopfFelder);
    const bool zuViele = zahl.belegt > wahl->kopfFelder;
    if (!zahl.fehler && !zuViele && zahl.anzahl < wahl->kopfBenannt && luecken) {
      kurzerSatz = true;
      return false;
    }
    if (!zahl.fehler && (zuViele || zahl.anzahl < wahl->kopfBenannt)) {
      art = zuViele ? Ablehnung::Fall::ZuVieleFelder : Ablehnung::Fall::KurzerSatz;
      stelle = zuViele ? zahl.zuviel : stelle;
      abgelehnt.satzfelder = zuViele ? zahl.belegt : zahl.anzahl;
      abgelehnt.kopfFelder = zuViele ? wahl->kopfFelder : wahl->kopfBenannt;
    }
  }
  gescheitert = true;
  abgelehnt.fall = art;
  abgelehnt.zeile = aktuelleZeile;
  abgelehnt.wieKommentar = wieKommentar(satz, trennung);
  // In a record of several lines, the line the fault is on.
  if (offenZeilen > 0 && stelle != nullptr && stelle >= satz.data() &&
      stelle <= satz.data() + satz.size()) {
    abgelehnt.zeile += static_cast<std::size_t>(std::count(satz.data(), stelle, '\n'));
  }
  abgelehnt.spalte = spalte;
  abgelehnt.erstesInZeile = true;  // only the selected fields count as tokens of a record
  if (art == Ablehnung::Fall::KeinMesswert) {
    zeigeToken(token, dezimalzeichen, abgelehnt);
  }
  return false;
}

// A record's fields, as far as the checks against its header need them. Where the walk ended
// with more to come: with a separator and a header, those after it counted by their
// separators, as no quote is among them (each separator starts one field more); else one more
// than walked, all that is known, and all a record past its header's fields needs.
std::size_t Satzleser::felderIm(const Gang& gang) const {
  if (!gang.mehr) {
    return gang.felder;
  }
  if (!trennung.eigenesZeichen() || wahl->kopfFelder == 0) {
    return gang.felder + 1;
  }
  return gang.felder + 1 +
         static_cast<std::size_t>(std::count(gang.rest.begin(), gang.rest.end(), trennung.zeichen));
}

// What a record that may be taken back whole finds: each column's values and skipped ones.
void Satzleser::merkeStand(const Werteschub& werte) {
  standWerte.resize(werte.size());
  for (std::size_t i = 0; i < werte.size(); ++i) {
    standWerte[i] = werte[i].size();
  }
  standFehlend = fehlend;
}

bool Satzleser::ueberspringeSatz(Werteschub& werte) {
  uebersprungen = true;
  for (std::size_t i = 0; i < werte.size(); ++i) {
    werte[i].resize(standWerte[i]);
  }
  for (std::size_t i = 0; i < fehlend.size(); ++i) {
    fehlend[i] = standFehlend[i] + 1;
  }
  return true;
}

}  // namespace messreihe

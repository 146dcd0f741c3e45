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
bool wieKommentar(std::string_view zeile, char trenner) {
  std::size_t inhalt = 0;
  while (inhalt < zeile.size() && leerAmAnfang(zeile[inhalt], trenner)) {
    ++inhalt;
  }
  if (trenner == '#' || inhalt == zeile.size() || zeile[inhalt] != '#') {
    return false;
  }
  zeile = zeile.substr(inhalt + 1);
  zeile = zeile.substr(0, zeile.find('\n'));
  return zeile.empty() || leerAmAnfang(zeile[0], trenner) ||
         (trenner != 0 && zeile.find(trenner) == std::string_view::npos);
}

}  // namespace

bool Satzleser::lehneAb(Ablehnung::Fall art, std::size_t spalte, std::string_view token,
                        const char* stelle) {
  // A record with more or fewer fields than its header is refused as such, whatever field it
  // shifted: one with more at the first field too many; one with fewer skipped with luecken.
  if (wahl.kopfFelder > 0 &&
      (art == Ablehnung::Fall::KeinMesswert || art == Ablehnung::Fall::SpalteLeer ||
       art == Ablehnung::Fall::ZuVieleFelder || art == Ablehnung::Fall::KurzerSatz)) {
    const Feldzahl zahl = zaehleFelder(satz, trennung, wahl.kopfFelder);
    const bool zuViele = zahl.belegt > wahl.kopfFelder;
    if (!zahl.fehler && !zuViele && zahl.anzahl < wahl.kopfBenannt && luecken) {
      kurzerSatz = true;
      return false;
    }
    if (!zahl.fehler && (zuViele || zahl.anzahl < wahl.kopfBenannt)) {
      art = zuViele ? Ablehnung::Fall::ZuVieleFelder : Ablehnung::Fall::KurzerSatz;
      stelle = zuViele ? zahl.zuviel : stelle;
      abgelehnt.satzfelder = zuViele ? zahl.belegt : zahl.anzahl;
      abgelehnt.kopfFelder = zuViele ? wahl.kopfFelder : wahl.kopfBenannt;
    }
  }
  gescheitert = true;
  abgelehnt.fall = art;
  abgelehnt.zeile = aktuelleZeile;
  abgelehnt.wieKommentar = wieKommentar(satz, trennung.trenner);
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

}  // namespace messreihe

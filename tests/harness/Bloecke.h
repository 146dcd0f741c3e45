#ifndef MESSWERTE_TESTS_BLOECKE_H
#define MESSWERTE_TESTS_BLOECKE_H

#include <lesen/Satzleser.h>
#include <lesen/Werteleser.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// What messreihe's reader makes of one input, for the unit tests and the fuzzer.
struct Ergebnis {
  std::vector<double> werte;  // with records: each column's values after the last's
  std::vector<std::size_t> spaltenLaengen;
  std::vector<std::size_t> fehlend;  // with records: each column's skipped values
  bool angenommen = true;
  std::size_t zeile = 0;
  std::string anzeige;
  messreihe::Ablehnung::Fall art = messreihe::Ablehnung::Fall::KeinMesswert;
  std::size_t spalte = 0;
};

// The input fed to one reader in blocks of the given size.
inline Ergebnis liesInBloecken(std::string_view eingabe, std::size_t block,
                               bool dezimalkomma = false) {
  messreihe::Werteleser leser(dezimalkomma);
  Ergebnis ergebnis;
  for (std::size_t i = 0; i < eingabe.size() && ergebnis.angenommen; i += block) {
    ergebnis.angenommen = leser.lies(eingabe.substr(i, block), ergebnis.werte);
  }
  if (ergebnis.angenommen) {
    ergebnis.angenommen = leser.ende(ergebnis.werte);
  }
  if (!ergebnis.angenommen) {
    ergebnis.zeile = leser.ablehnung().zeile;
    ergebnis.anzeige = leser.ablehnung().anzeige;
  }
  return ergebnis;
}

// The input fed to one record reader in blocks of the given size.
inline Ergebnis liesSaetzeInBloecken(std::string_view eingabe, std::size_t block,
                                     const messreihe::Satzart& art,
                                     const messreihe::Spaltenwahl& wahl) {
  messreihe::Satzleser leser(art, wahl);
  messreihe::Werteschub werte(wahl.feldnummern.size());
  Ergebnis ergebnis;
  for (std::size_t i = 0; i < eingabe.size() && ergebnis.angenommen; i += block) {
    ergebnis.angenommen = leser.lies(eingabe.substr(i, block), werte);
  }
  if (ergebnis.angenommen) {
    ergebnis.angenommen = leser.ende(werte);
  }
  for (const std::vector<double>& spalte : werte) {
    ergebnis.werte.insert(ergebnis.werte.end(), spalte.begin(), spalte.end());
    ergebnis.spaltenLaengen.push_back(spalte.size());
  }
  ergebnis.fehlend = leser.nimmFehlende();
  if (!ergebnis.angenommen) {
    ergebnis.zeile = leser.ablehnung().zeile;
    ergebnis.anzeige = leser.ablehnung().anzeige;
    ergebnis.art = leser.ablehnung().fall;
    ergebnis.spalte = leser.ablehnung().spalte;
  }
  return ergebnis;
}

// A value's bits, so that -0 and 0 count as different.
inline std::uint64_t bits(double wert) {
  std::uint64_t ergebnis = 0;
  static_assert(sizeof wert == sizeof ergebnis, "a double has 64 bits");
  std::memcpy(&ergebnis, &wert, sizeof wert);
  return ergebnis;
}

inline bool operator==(const Ergebnis& a, const Ergebnis& b) {
  if (a.werte.size() != b.werte.size() || a.spaltenLaengen != b.spaltenLaengen ||
      a.fehlend != b.fehlend || a.angenommen != b.angenommen || a.zeile != b.zeile ||
      a.anzeige != b.anzeige || a.art != b.art || a.spalte != b.spalte) {
    return false;
  }
  for (std::size_t i = 0; i < a.werte.size(); ++i) {
    if (bits(a.werte[i]) != bits(b.werte[i])) {
      return false;
    }
  }
  return true;
}

#endif  // MESSWERTE_TESTS_BLOECKE_H

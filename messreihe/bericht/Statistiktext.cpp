#include "bericht/Statistiktext.h"

#include "bericht/Zahlschrift.h"

namespace messreihe {

namespace {

constexpr const char* kEinWert = "nicht bestimmt (ein einziger Wert: n − 1 = 0)";

std::string bereich(double unten, double oben, int stellen) {
  return alsZahlText(unten, stellen) + " … " + alsZahlText(oben, stellen);
}

}  // namespace

std::string statistikText(const Kennzahlen& k, int stellen) {
  const bool einWert = k.anzahl < 2;
  const auto mitN1 = [&](double wert) {
    return einWert ? std::string(kEinWert) : alsZahlText(wert, stellen);
  };
  return "Minimum: " + alsZahlText(k.minimum, stellen) +
         "\nMaximum: " + alsZahlText(k.maximum, stellen) +
         "\nSpannweite (Maximum − Minimum): " + alsZahlText(k.spannweite, stellen) +
         "\nMedian: " + alsZahlText(k.median, stellen) +
         "\nErstes Quartil (25 %): " + alsZahlText(k.erstesQuartil, stellen) +
         "\nDrittes Quartil (75 %): " + alsZahlText(k.drittesQuartil, stellen) +
         "\nStandardabweichung mit n: " + alsZahlText(k.abweichungN, stellen) +
         "\nStandardabweichung mit n − 1 (s): " + mitN1(k.abweichungN1) +
         "\nStandardunsicherheit des Mittelwerts (s/√n): " + mitN1(k.unsicherheit) +
         "\n95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): " +
         (einWert ? std::string(kEinWert) : bereich(k.vertrauenUnten, k.vertrauenOben, stellen)) +
         // As R's summary counts its NA's: only where there are some.
         (k.fehlend > 0 ? "\nFehlende Werte (übersprungen): " + std::to_string(k.fehlend) : "") +
         '\n';
}

std::string vergleichText(std::string_view name, std::string_view ersterName, const Vergleich& v,
                          int stellen) {
  std::string text =
      "Vergleich von " + std::string(name) + " mit " + std::string(ersterName) +
      " (Welch-t-Test)\nDifferenz der Mittelwerte: " + alsZahlText(v.differenz, stellen) + '\n';
  if (!v.bestimmt) {
    return text +
           "Vertrauensbereich und Test: nicht bestimmt: jede Reihe braucht zwei Werte, und "
           "eine davon Streuung\n";
  }
  return text + "95-%-Vertrauensbereich der Differenz: " + bereich(v.unten, v.oben, stellen) +
         "\nFreiheitsgrade (Welch–Satterthwaite): " + alsZahlText(v.freiheitsgrade, stellen) +
         "\np-Wert (zweiseitig): " + alsZahlText(v.p, stellen) + "\nErgebnis: " +
         (v.unterschied ? "die Mittelwerte unterscheiden sich auf dem 95-%-Niveau"
                        : "kein Unterschied der Mittelwerte auf dem 95-%-Niveau") +
         '\n';
}

}  // namespace messreihe

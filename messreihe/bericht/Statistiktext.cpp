#include "bericht/Statistiktext.h"

#include "bericht/Zahlschrift.h"

namespace messreihe {

namespace {

std::string zahl(double wert, int stellen) {
  char text[kZahlPlatz];
  return {text, schreibeZahl(text, wert, stellen)};
}

constexpr const char* kEinWert = "nicht bestimmt (ein einziger Wert: n − 1 = 0)";

std::string bereich(double unten, double oben, int stellen) {
  return zahl(unten, stellen) + " … " + zahl(oben, stellen);
}

}  // namespace

std::string statistikText(const Kennzahlen& k, int stellen) {
  const bool einWert = k.anzahl < 2;
  const auto mitN1 = [&](double wert) {
    return einWert ? std::string(kEinWert) : zahl(wert, stellen);
  };
  return "Minimum: " + zahl(k.minimum, stellen) + "\nMaximum: " + zahl(k.maximum, stellen) +
         "\nSpannweite (Maximum − Minimum): " + zahl(k.spannweite, stellen) +
         "\nMedian: " + zahl(k.median, stellen) +
         "\nErstes Quartil (25 %): " + zahl(k.erstesQuartil, stellen) +
         "\nDrittes Quartil (75 %): " + zahl(k.drittesQuartil, stellen) +
         "\nStandardabweichung mit n: " + zahl(k.abweichungN, stellen) +
         "\nStandardabweichung mit n − 1 (s): " + mitN1(k.abweichungN1) +
         "\nStandardunsicherheit des Mittelwerts (s/√n): " + mitN1(k.unsicherheit) +
         "\n95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): " +
         (einWert ? std::string(kEinWert) : bereich(k.vertrauenUnten, k.vertrauenOben, stellen)) +
         '\n';
}

std::string vergleichText(std::string_view name, std::string_view ersterName, const Vergleich& v,
                          int stellen) {
  std::string text = "Vergleich von " + std::string(name) + " mit " + std::string(ersterName) +
                     " (Welch-t-Test)\nDifferenz der Mittelwerte: " + zahl(v.differenz, stellen) +
                     '\n';
  if (!v.bestimmt) {
    return text +
           "Vertrauensbereich und Test: nicht bestimmt: jede Reihe braucht zwei Werte, und "
           "eine davon Streuung\n";
  }
  return text + "95-%-Vertrauensbereich der Differenz: " + bereich(v.unten, v.oben, stellen) +
         "\nFreiheitsgrade (Welch–Satterthwaite): " + zahl(v.freiheitsgrade, stellen) +
         "\np-Wert (zweiseitig): " + zahl(v.p, stellen) + "\nErgebnis: " +
         (v.unterschied ? "die Mittelwerte unterscheiden sich auf dem 95-%-Niveau"
                        : "kein Unterschied der Mittelwerte auf dem 95-%-Niveau") +
         '\n';
}

}  // namespace messreihe

/*
 * Turns figures already worked out into the German lines of the report; the only arithmetic here
 * is the percentage in a quantile's name. Numbers go through alsZahlText, and a figure its series
 * cannot give is replaced by a phrase with the reason, chosen from the count, the mean, the sum of
 * squares or v.bestimmt rather than by testing for NaN.
 */
#include "bericht/Statistiktext.h"

#include "bericht/Zahlschrift.h"

namespace messreihe {

namespace {

constexpr const char* kEinWert = "nicht bestimmt (ein einziger Wert: n − 1 = 0)";

std::string bereich(double unten, double oben, int stellen) {
  return alsZahlText(unten, stellen) + " … " + alsZahlText(oben, stellen);
}

// Enough digits for any probability typed, few enough that 100 times it shows no rounding.
constexpr int kProzentStellen = 15;

// Why a figure of the shape of the values is not there, or the figure; mindestens values needed.
std::string formText(int stellen, const Kennzahlen& k, double wert, const char* zuWenige,
                     std::int64_t mindestens) {
  // The count is tested first, so a single value, whose sum of squares is 0 as well, is told as
  // too few values and not as lacking spread.
  if (k.anzahl < mindestens) {
    return std::string("nicht bestimmt (") + zuWenige + ")";
  }
  return k.quadratsumme > 0 ? alsZahlText(wert, stellen) : "nicht bestimmt (keine Streuung)";
}

}  // namespace

// In double, 100 * 0.07 is 7.000000000000001; fifteen digits bring it back to 7, so the name reads
// 7-%-Quantil.
std::string quantilName(double p) { return alsZahlText(100 * p, kProzentStellen) + "-%-Quantil"; }

std::string statistikText(const Kennzahlen& k, const std::vector<double>& p, int stellen) {
  const bool einWert = k.anzahl < 2;
  const auto mitN1 = [&](double wert) {
    return einWert ? std::string(kEinWert) : alsZahlText(wert, stellen);
  };
  std::string quantile;
  // k.quantile must hold an entry for each of p, in the same order, as kennzahlen fills it when
  // given the same p.
  for (std::size_t i = 0; i < p.size(); ++i) {
    quantile += "\n" + quantilName(p[i]) + ": " + alsZahlText(k.quantile[i], stellen);
  }
  const std::string variation = einWert             ? std::string(kEinWert)
                                : k.mittelwert == 0 ? std::string("nicht bestimmt (Mittelwert 0)")
                                                    : alsZahlText(k.variationskoeffizient, stellen);
  // The deviation with n needs no phrase: for one value it is 0. The 95 in the labels is plain
  // text, so a change of kVertrauen must be made here and in vergleichText too.
  return "Minimum: " + alsZahlText(k.minimum, stellen) +
         "\nMaximum: " + alsZahlText(k.maximum, stellen) +
         "\nSpannweite (Maximum − Minimum): " + alsZahlText(k.spannweite, stellen) +
         "\nMedian: " + alsZahlText(k.median, stellen) +
         "\nErstes Quartil (25 %): " + alsZahlText(k.erstesQuartil, stellen) +
         "\nDrittes Quartil (75 %): " + alsZahlText(k.drittesQuartil, stellen) + quantile +
         "\nStandardabweichung mit n: " + alsZahlText(k.abweichungN, stellen) +
         "\nStandardabweichung mit n − 1 (s): " + mitN1(k.abweichungN1) +
         "\nStandardunsicherheit des Mittelwerts (s/√n): " + mitN1(k.unsicherheit) +
         "\n95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): " +
         (einWert ? std::string(kEinWert) : bereich(k.vertrauenUnten, k.vertrauenOben, stellen)) +
         "\nSumme: " + alsZahlText(k.summe, stellen) +
         "\nVariationskoeffizient (s/Mittelwert): " + variation + "\nSchiefe (Stichprobe, G1): " +
         formText(stellen, k, k.schiefe, "weniger als drei Werte", 3) +
         "\nExzess (Kurtosis − 3, Stichprobe, G2): " +
         formText(stellen, k, k.exzess, "weniger als vier Werte", 4) +
         // As R's summary counts its NA's: only where there are some.
         (k.fehlend > 0 ? "\nFehlende Werte (übersprungen): " + std::to_string(k.fehlend) : "") +
         '\n';
}

std::string vergleichText(std::string_view name, std::string_view ersterName, const Vergleich& v,
                          int stellen) {
  // name is the b of vergleiche: with a mean of 10 for ersterName and 12 for name, the difference
  // reads 2.
  std::string text =
      "Vergleich von " + std::string(name) + " mit " + std::string(ersterName) +
      " (Welch-t-Test)\nDifferenz der Mittelwerte: " + alsZahlText(v.differenz, stellen) + '\n';
  // Only the difference is set by then; the interval, the degrees of freedom and p are still NaN.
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

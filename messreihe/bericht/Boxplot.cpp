/*
 * Maps the figures of a series to character columns and draws them as one text line with the two
 * ends' values below. One helper scales every value against the same minimum and maximum, so the
 * marks share one scale and stay inside the line.
 */
#include "bericht/Boxplot.h"

#include <algorithm>
#include <cmath>

#include "bericht/Statistik.h"
#include "bericht/Zahlschrift.h"

namespace messreihe {

Lage lageAus(const Kennzahlen& kennzahlen) {
  // Positional, so the order must stay that of Lage's fields.
  return {kennzahlen.minimum,        kennzahlen.erstesQuartil, kennzahlen.median,
          kennzahlen.drittesQuartil, kennzahlen.maximum,       kennzahlen.mittelwert};
}

namespace {

// The column of wert on a line of breite columns from lage's minimum to its maximum.
std::size_t spalte(double wert, const Lage& lage, std::size_t breite) {
  // Equal ends, or a NaN among them, leave no range to divide by, so everything falls into column
  // 0.
  if (!(lage.maximum > lage.minimum) || breite < 2) {
    return 0;
  }
  double anteil = (wert - lage.minimum) / (lage.maximum - lage.minimum);
  if (!std::isfinite(lage.maximum - lage.minimum)) {  // a range beyond the largest double
    anteil = (wert / 2 - lage.minimum / 2) / (lage.maximum / 2 - lage.minimum / 2);
  }
  const auto letzte = static_cast<double>(breite - 1);
  // Adding 0.5 before floor rounds to the nearest: 2.5 between 0 and 10 on 11 columns gives 0.25 *
  // 10 + 0.5 = 3, column 3.
  return static_cast<std::size_t>(std::clamp(std::floor(anteil * letzte + 0.5), 0.0, letzte));
}

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a width and a number of digits
std::string zeichneBoxplot(const Lage& lage, std::size_t breite, int stellen) {
  breite = std::max<std::size_t>(breite, 1);
  const auto bei = [&](double wert) { return spalte(wert, lage, breite); };
  const std::size_t links = bei(lage.minimum);
  const std::size_t rechts = bei(lage.maximum);
  std::string linie(rechts + 1, ' ');
  std::fill(linie.begin() + static_cast<std::ptrdiff_t>(links), linie.end(), '-');
  const std::size_t q1 = bei(lage.erstesQuartil);
  const std::size_t q3 = bei(lage.drittesQuartil);
  std::fill(linie.begin() + static_cast<std::ptrdiff_t>(q1),
            linie.begin() + static_cast<std::ptrdiff_t>(q3), '_');
  // Later marks overwrite earlier ones, so the order ranks them; a series of equal values shows
  // only A.
  linie[links] = '|';
  linie[rechts] = '|';
  linie[q1] = '[';
  linie[q3] = ']';
  linie[bei(lage.median)] = 'M';
  linie[bei(lage.mittelwert)] = 'A';

  std::string zahlen = alsZahlText(lage.minimum, stellen);
  if (lage.maximum != lage.minimum) {
    const std::string groesste = alsZahlText(lage.maximum, stellen);
    // The comparison keeps the unsigned subtraction from wrapping; numbers too wide for the line
    // still get one space between them.
    const std::size_t frei =
        zahlen.size() + groesste.size() < breite ? breite - zahlen.size() - groesste.size() : 1;
    zahlen.append(frei, ' ').append(groesste);
  }
  return "Boxplot: M Median, A Mittelwert\n" + linie + '\n' + zahlen + '\n';
}

}  // namespace messreihe

// The report: fills one series with four fixed values and writes their count, the values, their
// mean and their spread to standard output, one flushed line each.

#include <MesswerteA.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

// An allocation failure is left uncaught on purpose: the run then stops at once, and every line
// already written is out, since each was flushed.
int main() {  // NOLINT(bugprone-exception-escape)
  MesswerteA messwerte;
  messwerte.add(1.0);
  messwerte.add(7.0);
  messwerte.add(3.2);
  messwerte.add(1.5);

  const int anzahl = messwerte.getSize();
  std::cout << "AnzahlA=" << anzahl << std::endl;

  const std::unique_ptr<double[]> werte(messwerte.toArray());
  for (int i = 0; i < anzahl; ++i) {
    std::cout << "WertA Nr." << i << ": " << werte[static_cast<std::size_t>(i)] << std::endl;
  }

  const double mittelwert = messwerte.berechneMittelwert();
  const double streuung = messwerte.berechneStreuung();
  std::cout << "Mittelwert der Messwerte: " << mittelwert << std::endl;
  std::cout << "Streuung der Messwerte: " << streuung << std::endl;

  // A report that could not be written (a full disk, a closed standard output) must not pass
  // for a successful run. Once a write fails the stream writes nothing more, so errno still
  // holds the reason.
  if (!std::cout) {
    const int fehler = errno;
    // One write, so the line cannot be split by another writer to the same stream.
    std::cerr << std::string("messwerte: Schreibfehler: ") + std::strerror(fehler) + '\n';
    return 1;
  }
  return 0;
}

// Both ways to name the headers: in their folder, and as the folder's own include directory.
#include <Messwerte.h>
#include <messwerte/MesswerteA.h>

#include <cstdio>
#include <exception>
#include <iostream>

int main() {
  try {
    MesswerteA reihe;
    for (const double wert : {2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0}) {
      reihe.add(wert);
    }
    Messwerte& werte = reihe;
    std::cout << "Anzahl: " << werte.getSize() << '\n'
              << "Mittelwert: " << reihe.berechneMittelwert() << '\n'
              << "Streuung: " << reihe.berechneStreuung() << '\n';
  } catch (const std::exception& fehler) {
    // add allocates, so it can throw; a program says so rather than end in std::terminate.
    std::fprintf(stderr, "consumer: %s\n", fehler.what());
    return 1;
  }
}

#include <MesswerteA.h>

#include <cstdio>
#include <exception>
#include <iostream>

int main() {
  try {
    MesswerteA reihe;
    for (const double wert : {2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0}) {
      reihe.add(wert);
    }
    std::cout << "Mittelwert: " << reihe.berechneMittelwert() << '\n'
              << "Streuung: " << reihe.berechneStreuung() << '\n';
  } catch (const std::exception& fehler) {
    // add allocates, so it can throw; a program says so rather than end in std::terminate.
    std::fprintf(stderr, "consumer: %s\n", fehler.what());
    return 1;
  }
}

#include <MesswerteA.h>

#include <iostream>

int main() {
  MesswerteA reihe;
  for (const double wert : {2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0}) {
    reihe.add(wert);
  }
  std::cout << "Mittelwert: " << reihe.berechneMittelwert() << '\n'
            << "Streuung: " << reihe.berechneStreuung() << '\n';
}

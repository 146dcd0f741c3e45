#ifndef MESSREIHE_FUZZ_WAHLBYTES_H
#define MESSREIHE_FUZZ_WAHLBYTES_H

// The bytes at the fuzz input's start that choose how the rest is read as a file: records, and
// more of the reading.

#include <lesen/Lesart.h>

#include <cstddef>
#include <string_view>

namespace fuzz {

// The third byte's choice of more, if it is one, and the header's lines; returns what follows.
inline std::string_view waehleMehr(std::string_view rest, messreihe::Lesart& lesart) {
  if (rest.empty() || static_cast<unsigned char>(rest[0]) < 0xf8U) {
    return rest;
  }
  const auto mehr = static_cast<unsigned char>(rest[0]);
  if ((mehr & 1U) != 0) {
    lesart.trennung = messreihe::Trennung::ausDatei();
  }
  if ((mehr & 2U) != 0) {
    lesart.fehlwerte.zahlen = {-999};
    lesart.fehlwerte.texte = {"NaN"};
  }
  lesart.tausender = (mehr & 4U) != 0;
  lesart.tausenderZeichen = lesart.tausender && (mehr & 2U) != 0 ? '\'' : '\0';
  if (rest.size() < 2) {
    return {};
  }
  const auto zeilen = static_cast<unsigned char>(rest[1]);
  lesart.kopfZeile = lesart.kopf ? zeilen & 0xfU : 0;
  lesart.abZeile = zeilen >> 4U;
  if (rest.size() < 3 || static_cast<unsigned char>(rest[2]) < 0xf8U) {
    return rest.substr(2);
  }
  const auto kommentare = static_cast<unsigned char>(rest[2]);
  lesart.kommentar = (kommentare & 2U) != 0 ? '%' : (kommentare & 1U) != 0 ? '#' : '\0';
  if ((kommentare & 4U) != 0) {
    lesart.trennung = messreihe::Trennung::mit('#');
    lesart.kommentar = lesart.kommentar == '#' ? '\0' : lesart.kommentar;
  }
  return rest.substr(3);
}

// The second byte's choice of records, if any; returns what follows it.
inline std::string_view waehleSaetze(std::string_view eingabe, messreihe::Lesart& lesart) {
  if (eingabe.empty() || (static_cast<unsigned char>(eingabe[0]) & 0x80U) == 0) {
    return eingabe;
  }
  const auto wahl = static_cast<unsigned char>(eingabe[0]);
  constexpr messreihe::Trennung kTrenner[] = {
      messreihe::Trennung::leerraum(), messreihe::Trennung::mit(';'), messreihe::Trennung::mit(','),
      messreihe::Trennung::mit('\t')};
  lesart.trennung = kTrenner[wahl & 3U];
  lesart.luecken = (wahl & 4U) != 0;
  lesart.kopf = (wahl & 8U) != 0;
  const std::size_t erste = 1 + ((wahl >> 4U) & 3U);
  lesart.spalten.push_back({erste, ""});
  if ((wahl & 0x40U) != 0) {
    lesart.spalten.push_back({erste % 4 + 1, ""});
  }
  if ((wahl & 0x78U) == 0x78U) {
    lesart.spalten = {{0, "a"}, {0, "b"}};
    lesart.ganzeNamen = {{0, 2, "a,b"}};
  }
  return waehleMehr(eingabe.substr(1), lesart);
}

}  // namespace fuzz

#endif  // MESSREIHE_FUZZ_WAHLBYTES_H

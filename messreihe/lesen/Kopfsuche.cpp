/*
 * Tries candidate texts against the column selection until one fits, so that a refusal can point
 * to another character set or line. The two searches for names pass each candidate to kopfPasst
 * and stop at the first it accepts; the search for a value splits lines itself and tests one
 * field. Nothing is kept between calls.
 */
#include "lesen/Kopfsuche.h"

#include <array>

#include "lesen/Felder.h"
#include "lesen/Kopf.h"
#include "lesen/Zeichensatz.h"

namespace messreihe {

bool kopfPasst(const std::string& zeile, const Lesart& lesart, const Trennung& trennung) {
  const Trennung hier =
      trennung.zuFinden() ? erkenneTrenner(zeile, !lesart.dezimalkomma || lesart.kopf) : trennung;
  // Both only give loeseKopf somewhere to write: its verdict alone leaves this function.
  Spaltenwahl wahl;
  Ablehnung grund;
  return loeseKopf(zeile, lesart, hier, wahl, grund);
}

std::string zeichensatzMitNamen(const std::string& roh, const Lesart& lesart,
                                const Trennung& trennung) {
  // NUL is valid UTF-8, so ASCII names in UTF-16 (T as 54 00) pass istUtf8; the search for NUL
  // keeps them among the candidates.
  if (istUtf8(roh) && roh.find('\0') == std::string::npos) {
    return "";
  }
  // The order decides where several sets would fit: the first match is returned.
  constexpr std::array<const char*, 5> kSaetze = {"CP850", "MACINTOSH", "ISO-8859-15", "UTF-16LE",
                                                  "UTF-16BE"};
  for (const char* satz : kSaetze) {
    std::string_view bytes = roh;
    // UTF-16BE's line end is 00 0A: the line before it ends with a 00 of its own.
    if (std::string_view(satz).rfind("UTF-16", 0) == 0 && bytes.size() % 2 == 1) {
      bytes.remove_suffix(1);
    }
    std::string text;
    if (umkodiere(bytes, satz, text) && kopfPasst(text, lesart, trennung)) {
      return satz;
    }
  }
  return "";
}

std::size_t zeileMitNamen(const std::vector<std::string>& zeilen, const Lesart& lesart,
                          const Trennung& trennung) {
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    // A quoted name may hold a line end: the line goes on while a quote is open.
    std::string zeile = zeilen[i];
    for (std::size_t j = i + 1; ungeradeAnfuehrung(zeile) && j < zeilen.size(); ++j) {
      zeile += '\n' + zeilen[j];
    }
    if (kopfPasst(istUtf8(zeile) ? zeile : ausWindows1252(zeile), lesart, trennung)) {
      return i + 1;
    }
  }
  return 0;
}

std::size_t zeileMitWert(const std::vector<std::string>& zeilen, const Lesart& lesart,
                         const Trennung& trennung, std::size_t feld) {
  std::vector<std::string> felder;
  std::string puffer;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    Ablehnung grund;
    double wert = 0;
    // The size test must follow the split that fills felder and precede the index; kUngenannt
    // fails it on every line.
    if (teileZeile(zeilen[i], trennung, felder, grund) && feld < felder.size() &&
        alsZahl(felder[feld], lesart.dezimalzeichen(), lesart.tausenderzeichen(), puffer, wert)) {
      return i + 1;
    }
  }
  return 0;
}

}  // namespace messreihe

#ifndef MESSWERTE_FUZZ_SCHLICHTESAETZE_H
#define MESSWERTE_FUZZ_SCHLICHTESAETZE_H

// A plain reading of the rules for records, line by line, for inputs of plain ASCII without
// quotes, comments and CR: what the fuzz target holds messreihe's reader against.

#include <lesen/Lesart.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace schlicht {

// A line's fields as the rules have them for text without quotes: split at the separator, or
// at runs of blanks, blanks around each left out.
inline std::vector<std::string_view> felderDerZeile(std::string_view zeile, char trenner) {
  const auto leer = [trenner](char c) { return (c == ' ' || c == '\t') && c != trenner; };
  std::vector<std::string_view> felder;
  std::size_t i = 0;
  for (;;) {
    while (i < zeile.size() && leer(zeile[i])) {
      ++i;
    }
    if (trenner == 0 && i == zeile.size()) {
      return felder;
    }
    const std::size_t anfang = i;
    while (i < zeile.size() && zeile[i] != trenner && !(trenner == 0 && leer(zeile[i]))) {
      ++i;
    }
    std::size_t ende = i;
    while (ende > anfang && leer(zeile[ende - 1])) {
      --ende;
    }
    felder.push_back(zeile.substr(anfang, ende - anfang));
    if (i == zeile.size()) {
      return felder;
    }
    i += trenner != 0 ? 1 : 0;
  }
}

// The plain reading: the records, and the line of the first with fewer fields than the header
// names (0: none). Only for inputs it knows all the rules of: no comments, declared or not.
struct Modell {
  bool gilt = false;
  std::size_t saetze = 0;
  std::size_t ersterKurzer = 0;
  std::vector<std::size_t> luecken;  // each column's
};

inline Modell liesSchlicht(std::string_view text, const messreihe::Lesart& lesart) {
  Modell modell;
  const bool schlicht = std::all_of(text.begin(), text.end(), [](char c) {
    return c == '\n' || c == '\t' || (c >= ' ' && c <= '~' && c != '"' && c != '#');
  });
  if (!schlicht || lesart.spalten.empty() || lesart.trennung.zuFinden() || lesart.kopfZeile != 0 ||
      lesart.abZeile != 0 || !lesart.ganzeNamen.empty() || lesart.kommentar != 0) {
    return modell;
  }
  modell.gilt = true;
  modell.luecken.resize(lesart.spalten.size());
  const char trenner = lesart.trennung.zeichen;
  bool kopfGesehen = !lesart.kopf;
  std::size_t benannt = 0;
  std::size_t nummer = 0;
  for (std::size_t anfang = 0; anfang <= text.size(); ++nummer) {
    const std::size_t ende = std::min(text.find('\n', anfang), text.size());
    const std::string_view zeile = text.substr(anfang, ende - anfang);
    anfang = ende + 1;
    std::vector<std::string_view> felder = felderDerZeile(zeile, trenner);
    const bool inhalt =
        zeile.find_first_not_of(trenner == '\t' ? " " : " \t") != std::string_view::npos;
    if (!kopfGesehen) {
      kopfGesehen = inhalt;
      while (!felder.empty() && felder.back().empty()) {
        felder.pop_back();
      }
      benannt = felder.size();
      continue;
    }
    if (std::none_of(felder.begin(), felder.end(), [](std::string_view f) { return !f.empty(); })) {
      continue;
    }
    ++modell.saetze;
    const bool kurz = lesart.kopf && felder.size() < benannt;
    if (kurz && modell.ersterKurzer == 0) {
      modell.ersterKurzer = nummer + 1;
    }
    for (std::size_t k = 0; k < lesart.spalten.size(); ++k) {
      const std::size_t feld = lesart.spalten[k].nummer - 1;
      modell.luecken[k] += kurz || feld >= felder.size() || felder[feld].empty() ? 1U : 0U;
    }
  }
  return modell;
}

// The line of a message "name:line: why"; 0 where it names none.
inline std::size_t zeileDerMeldung(const std::string& meldung) {
  const std::size_t fd = meldung.find("/proc/self/fd/");
  const std::size_t doppelpunkt = fd == std::string::npos ? fd : meldung.find(':', fd);
  if (doppelpunkt == std::string::npos) {
    return 0;
  }
  return std::strtoul(meldung.c_str() + doppelpunkt + 1, nullptr, 10);
}

}  // namespace schlicht

#endif  // MESSWERTE_FUZZ_SCHLICHTESAETZE_H

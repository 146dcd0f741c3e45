#include "mappe/Blattschrift.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace messreihe {

namespace {

// Whether a text goes in quotes: a tab would end its field, a quote open one, and a '#' at a
// line's start make the line a comment; blanks around it would be left out.
bool braucheAnfuehrung(std::string_view text) {
  return text.find_first_of("\t\"#") != std::string_view::npos || text.front() == ' ' ||
         text.back() == ' ';
}

struct Tag {
  long long jahr = 0;
  unsigned monat = 0;
  unsigned tag = 0;
};

// The significant digits of a decimal a double keeps, whatever they are.
constexpr std::size_t kHoechstensZiffern = 15;

// Days since 1970-01-01 as a civil date (proleptic Gregorian).
Tag ausTagen(long long tage) {
  tage += 719468;
  const long long aera = (tage >= 0 ? tage : tage - 146096) / 146097;
  const auto tagDerAera = static_cast<unsigned>(tage - aera * 146097);
  const unsigned jahrDerAera =
      (tagDerAera - tagDerAera / 1460 + tagDerAera / 36524 - tagDerAera / 146096) / 365;
  const unsigned tagDesJahres =
      tagDerAera - (365 * jahrDerAera + jahrDerAera / 4 - jahrDerAera / 100);
  const unsigned m = (5 * tagDesJahres + 2) / 153;
  Tag datum;
  datum.tag = tagDesJahres - (153 * m + 2) / 5 + 1;
  datum.monat = m < 10 ? m + 3 : m - 9;
  datum.jahr = static_cast<long long>(jahrDerAera) + aera * 400 + (datum.monat <= 2 ? 1 : 0);
  return datum;
}

// Whether text from von on is a number as a shortest text without an exponent has it: 0 or a
// digit not 0 and at most 14 more before the point, and after it digits that end in one not 0.
bool festGeschrieben(std::string_view text, std::size_t von) {
  const auto ziffer = [](char zeichen) { return zeichen >= '0' && zeichen <= '9'; };
  std::size_t i = von;
  while (i < text.size() && ziffer(text[i])) {
    ++i;
  }
  const std::size_t ganz = i - von;  // digits before the point
  if (ganz == 0 || ganz > kHoechstensZiffern || (ganz > 1 && text[von] == '0')) {
    return false;
  }
  if (i == text.size()) {
    return true;
  }
  if (text[i] != '.' || i + 1 == text.size() || text.back() == '0') {
    return false;
  }
  for (++i; i < text.size(); ++i) {
    if (!ziffer(text[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool Blattschrift::lehneAb(std::string text) {
  grund = std::move(text);
  return false;
}

bool Blattschrift::davor(Ort ort) const {
  return begonnen && (ort.zeile < zeile || (ort.zeile == zeile && ort.spalte < felder));
}

// The line ends and tabs that lead from the cells written to one at ort.
void Blattschrift::trenne(Ort ort) {
  if (!begonnen || ort.zeile > zeile) {
    puffer.append(ort.zeile - (begonnen ? zeile : 0), '\n');
    zeile = ort.zeile;
    felder = 0;
    begonnen = true;
  }
  puffer.append(ort.spalte - felder + (felder > 0 ? 1 : 0), '\t');
  felder = ort.spalte + 1;
}

bool Blattschrift::zelle(std::size_t neueZeile, std::size_t spalte, Zellart art,
                         std::string_view text) {
  if (neueZeile >= kMaxMappenZeilen) {
    return lehneAb("eine Zelle nach Zeile " + std::to_string(kMaxMappenZeilen));
  }
  if (spalte >= kMaxMappenSpalten) {
    return lehneAb("eine Zelle nach Spalte " + std::to_string(kMaxMappenSpalten));
  }
  const Ort ort{neueZeile, spalte};
  if (davor(ort)) {
    return lehneAb("die Zellen stehen nicht in ihrer Reihenfolge");
  }
  if (imStueck && !begonnen) {
    // Until a text is written, every cell is checked against the text before the piece.
    if (!hatZelle || ort.zeile < frueheste.zeile ||
        (ort.zeile == frueheste.zeile && ort.spalte < frueheste.spalte)) {
      frueheste = ort;
    }
    hatZelle = true;
  }
  if (text.empty()) {
    return true;
  }
  if (imStueck && !begonnen) {
    erste = ort;  // what leads to it is written when the piece is joined
    zeile = ort.zeile;
    felder = ort.spalte + 1;
    begonnen = true;
  } else {
    trenne(ort);
  }
  if (art == Zellart::Zahl) {
    const std::size_t anfang = puffer.size();
    puffer.append(text);
    const std::size_t punkt = komma ? puffer.find('.', anfang) : std::string::npos;
    if (punkt != std::string::npos) {
      puffer[punkt] = ',';
    }
    return true;
  }
  schreibeText(text);
  return true;
}

bool Blattschrift::haengeAn(Blattschrift& stueck) {
  if (stueck.hatZelle && davor(stueck.frueheste)) {
    return lehneAb("die Zellen stehen nicht in ihrer Reihenfolge");
  }
  if (stueck.begonnen) {
    trenne(stueck.erste);
    puffer.append(stueck.puffer);
    zeile = stueck.zeile;
    felder = stueck.felder;
  }
  return true;
}

void Blattschrift::setzeZurueck() {
  zeile = 0;
  felder = 0;
  begonnen = false;
  hatZelle = false;
  puffer.clear();
  grund.clear();
}

void Blattschrift::schreibeText(std::string_view text) {
  // A line end in a text would end its row: a blank, so that line n stays row n.
  const bool quoten = braucheAnfuehrung(text);
  if (quoten) {
    puffer += '"';
  }
  for (const char zeichen : text) {
    const char geschrieben = zeichen == '\n' || zeichen == '\r' ? ' ' : zeichen;
    puffer.append(geschrieben == '"' ? 2 : 1, geschrieben);
  }
  if (quoten) {
    puffer += '"';
  }
}

void Blattschrift::ende() {
  if (begonnen) {
    puffer += '\n';
  }
}

std::string Blattschrift::zahl(double wert) {
  std::array<char, 32> text{};
  const auto ergebnis = std::to_chars(text.data(), text.data() + text.size(), wert);
  return {text.data(), ergebnis.ptr};
}

bool Blattschrift::istKuerzeste(std::string_view text) {
  const std::size_t minus = !text.empty() && text[0] == '-' ? 1 : 0;
  if (!festGeschrieben(text, minus)) {
    return false;
  }
  // The significant digits, from the first not 0 to the last, the point left out.
  const std::size_t erste = text.find_first_not_of("-0.");
  if (erste == std::string_view::npos) {
    return true;  // 0 or -0
  }
  const std::size_t letzte = text.find_last_not_of("0.");
  const std::size_t punkt = std::min(text.find('.'), text.size());
  const auto stellen = [punkt](std::size_t von, std::size_t bis) {
    return bis - von + 1 - (von < punkt && punkt < bis ? 1 : 0);
  };
  const std::size_t signifikant = stellen(erste, letzte);
  if (signifikant > kHoechstensZiffern) {
    return false;
  }
  // The form with an exponent: d.ddde+XX, or e+XXX from 100 on.
  const long exponent =
      erste < punkt ? static_cast<long>(punkt - erste) - 1 : -static_cast<long>(erste - punkt);
  const std::size_t mitExponent = minus + signifikant + (signifikant > 1 ? 1 : 0) + 2 +
                                  (exponent >= 100 || exponent <= -100 ? 3 : 2);
  return text.size() <= mitExponent;
}

std::string Blattschrift::datum(double serie, bool basis1904) {
  const double tage = std::floor(serie);
  const auto sekunden = static_cast<long long>(std::llround((serie - tage) * 86400.0));
  // 1899-12-30 is day -25569 of 1970, 1904-01-01 day -24107.
  const Tag am =
      ausTagen(static_cast<long long>(tage) + (basis1904 ? -24107 : -25569) + sekunden / 86400);
  std::array<char, 48> text{};
  const long long rest = sekunden % 86400;
  const int laenge =
      rest == 0
          ? std::snprintf(text.data(), text.size(), "%04lld-%02u-%02u", am.jahr, am.monat, am.tag)
          : std::snprintf(text.data(), text.size(), "%04lld-%02u-%02uT%02lld:%02lld:%02lld",
                          am.jahr, am.monat, am.tag, rest / 3600, rest / 60 % 60, rest % 60);
  return {text.data(), static_cast<std::size_t>(laenge)};
}

std::string Blattschrift::uhrzeit(const std::string& dauer) {
  unsigned stunden = 0;
  unsigned minuten = 0;
  unsigned sekunden = 0;
  char rest = 0;
  if (std::sscanf(dauer.c_str(), "PT%uH%uM%uS%c", &stunden, &minuten, &sekunden, &rest) != 3 &&
      std::sscanf(dauer.c_str(), "PT%uH%uM%u.%*uS%c", &stunden, &minuten, &sekunden, &rest) != 3) {
    return dauer;
  }
  std::array<char, 32> text{};
  const int laenge =
      std::snprintf(text.data(), text.size(), "%02u:%02u:%02u", stunden, minuten, sekunden);
  return {text.data(), static_cast<std::size_t>(laenge)};
}

}  // namespace messreihe

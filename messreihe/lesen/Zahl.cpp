#include "lesen/Zahl.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace messreihe {

namespace {

bool istZiffer(char zeichen) { return zeichen >= '0' && zeichen <= '9'; }

int ziffer(char zeichen) { return zeichen - '0'; }

bool istVorzeichen(char zeichen) { return zeichen == '+' || zeichen == '-'; }

// U+2212 MINUS SIGN, as spreadsheets of some locales write a negative value.
constexpr std::string_view kMinus = "\xe2\x88\x92";

// U+2212 at zeichen, whose first byte is U+2212's: its bytes, 0 where it is not. The start of
// U+2212 at the end is taken whole, as its start: bytes after it may make it one.
std::size_t minuszeichen(const char* zeichen, const char* ende, bool& negativ) {
  const std::string_view rest(
      zeichen, std::min<std::size_t>(kMinus.size(), static_cast<std::size_t>(ende - zeichen)));
  if (kMinus.compare(0, rest.size(), rest) == 0) {
    negativ = true;
    return rest.size();
  }
  return 0;
}

// The sign at zeichen, if any: '+', '-' or U+2212; its bytes, 0 for none. Short, to be inlined
// where every value's first byte is looked at: a digit costs one compare more than before U+2212.
inline std::size_t vorzeichen(const char* zeichen, const char* ende, bool& negativ) {
  if (zeichen == ende) {
    return 0;
  }
  if (istVorzeichen(*zeichen)) {
    negativ = *zeichen == '-';
    return 1;
  }
  return *zeichen == kMinus[0] ? minuszeichen(zeichen, ende, negativ) : 0;
}

// Adds one digit of the mantissa; whether it is significant and kept.
bool nimmZiffer(char c, Zahlbild& zahl) {
  if (zahl.ziffern == 0 && c == '0') {
    return false;  // a leading zero is not significant
  }
  if (zahl.stellen < 19) {  // 10^19 still fits 64 bits
    zahl.ziffern = zahl.ziffern * 10 + static_cast<std::uint64_t>(ziffer(c));
    ++zahl.stellen;
    return true;
  }
  zahl.abgeschnitten = true;
  return false;
}

// [+-]digits[.digits]; returns where it ends, and whether a digit came.
const char* liesMantisse(const char* zeichen, const char* ende, char dezimalzeichen, Zahlbild& zahl,
                         bool& ziffern) {
  zeichen += vorzeichen(zeichen, ende, zahl.negativ);
  const char* const anfang = zeichen;
  for (; zeichen < ende && istZiffer(*zeichen); ++zeichen) {
    if (!nimmZiffer(*zeichen, zahl) && zahl.abgeschnitten) {
      ++zahl.exponent;  // a digit dropped before the point still counts a power of ten
    }
  }
  ziffern = zeichen != anfang;
  if (zeichen < ende && *zeichen == dezimalzeichen) {
    const char* const nachkomma = ++zeichen;
    for (; zeichen < ende && istZiffer(*zeichen); ++zeichen) {
      if (nimmZiffer(*zeichen, zahl) || zahl.ziffern == 0) {
        --zahl.exponent;
      }
    }
    ziffern = ziffern || zeichen != nachkomma;
  }
  return zeichen;
}

// (e|E)[+-]digits, from the byte after the e; returns where it ends, and whether a digit came.
const char* liesExponent(const char* zeichen, const char* ende, Zahlbild& zahl, bool& ziffern) {
  bool negativ = false;
  zeichen += vorzeichen(zeichen, ende, negativ);
  const char* const anfang = zeichen;
  long exponent = 0;
  for (; zeichen < ende && istZiffer(*zeichen); ++zeichen) {
    if (exponent < 100000) {  // far past any double; stops the sum from overflowing
      exponent = exponent * 10 + ziffer(*zeichen);
    }
  }
  ziffern = zeichen != anfang;
  zahl.exponent += negativ ? -exponent : exponent;
  return zeichen;
}

}  // namespace

Zahlbild zerlegeZahl(std::string_view token, char dezimalzeichen) {
  Zahlbild zahl;
  const char* const anfang = token.data();
  const char* const ende = anfang + token.size();
  bool ziffern = false;
  const char* zeichen = liesMantisse(anfang, ende, dezimalzeichen, zahl, ziffern);
  zahl.vollstaendig = ziffern;
  // An exponent only after a digit: "e5" is no start of a value.
  if (ziffern && zeichen < ende && (*zeichen == 'e' || *zeichen == 'E')) {
    zeichen = liesExponent(zeichen + 1, ende, zahl, zahl.vollstaendig);
  }
  zahl.stelle = static_cast<std::size_t>(zeichen - anfang);
  zahl.halt = zeichen == ende ? Zahlbild::Halt::Ende : Zahlbild::Halt::Fremd;
  return zahl;
}

bool alsZahl(std::string_view token, char dezimalzeichen, double& wert) {
  if (token.size() > kMaxZahlLaenge) {
    return false;
  }
  const char* const tokenEnde = token.data() + token.size();
  const char* const schlicht = schlichteZahl(token.data(), tokenEnde, dezimalzeichen, wert);
  if (schlicht != nullptr && schlicht == tokenEnde) {
    return true;
  }
  const Zahlbild zahl = zerlegeZahl(token, dezimalzeichen);
  if (zahl.halt != Zahlbild::Halt::Ende || !zahl.vollstaendig) {
    return false;
  }
  // Up to 15 digits and a power of ten up to 22 are both exact in a double, so one multiply or
  // divide rounds once, to the nearest double: the very value a correct strtod gives.
  if (!zahl.abgeschnitten && zahl.stellen <= 15 && zahl.exponent >= -22 && zahl.exponent <= 22) {
    auto betrag = static_cast<double>(zahl.ziffern);
    const auto potenz =
        static_cast<std::size_t>(zahl.exponent < 0 ? -zahl.exponent : zahl.exponent);
    betrag = zahl.exponent < 0 ? betrag / kZehnHoch[potenz] : betrag * kZehnHoch[potenz];
    wert = zahl.negativ ? -betrag : betrag;
    return true;
  }
  // The rest goes to from_chars, which takes no '+', no U+2212 and only '.', whatever the
  // locale.
  std::array<char, kMaxZahlLaenge> text{};
  std::size_t laenge = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const char zeichen = token[i];
    if (token.compare(i, kMinus.size(), kMinus) == 0) {
      text[laenge++] = '-';
      i += kMinus.size() - 1;
    } else if (laenge != 0 || zeichen != '+') {
      text[laenge++] = zeichen == dezimalzeichen ? '.' : zeichen;
    }
  }
  const char* ende = text.data() + laenge;
  const auto [stelle, fehler] = std::from_chars(text.data(), ende, wert);
  // out of range covers both a value too large for a double and one so small it would be 0.
  return fehler == std::errc() && stelle == ende;
}

bool ohneTausender(std::string_view token, char gruppe, std::string& ziel) {
  ziel.clear();
  bool negativ = false;
  std::size_t i = vorzeichen(token.data(), token.data() + token.size(), negativ);
  ziel.append(token.substr(0, i));
  std::size_t lauf = 0;  // digits since the last group mark
  bool gruppiert = false;
  for (; i < token.size(); ++i) {
    if (istZiffer(token[i])) {
      ziel += token[i];
      ++lauf;
    } else if (token[i] == gruppe) {
      if (gruppiert ? lauf != 3 : (lauf == 0 || lauf > 3)) {
        return false;
      }
      gruppiert = true;
      lauf = 0;
    } else {
      break;
    }
  }
  if (gruppiert && lauf != 3) {
    return false;
  }
  const std::string_view rest = token.substr(i);
  ziel.append(rest);
  return rest.find(gruppe) == std::string_view::npos;
}

bool alsGruppierteZahl(std::string_view token, char dezimalzeichen, char tausender,
                       std::string& puffer, double& wert) {
  // The no-break spaces U+00A0 and U+202F group thousands too, as the group mark does.
  if (token.find_first_of("\xc2\xe2") != std::string_view::npos) {
    const std::string gruppiert = mitGruppenzeichen(token, tausender);
    return ohneTausender(gruppiert, tausender, puffer) && alsZahl(puffer, dezimalzeichen, wert);
  }
  if (token.find(tausender) == std::string_view::npos) {
    return alsZahl(token, dezimalzeichen, wert);
  }
  return ohneTausender(token, tausender, puffer) && alsZahl(puffer, dezimalzeichen, wert);
}

std::string mitGruppenzeichen(std::string_view token, char tausender) {
  std::string text;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token.compare(i, 2, "\xc2\xa0") == 0) {
      text += tausender;
      ++i;
    } else if (token.compare(i, 3, "\xe2\x80\xaf") == 0) {
      text += tausender;
      i += 2;
    } else {
      text += token[i];
    }
  }
  return text;
}

bool kannZahlWerden(std::string_view anfang, char dezimalzeichen) {
  return zerlegeZahl(anfang, dezimalzeichen).halt == Zahlbild::Halt::Ende;
}

bool Fehlwerte::trifft(std::string_view token, const double* wert, char dezimalzeichen) const {
  double mitPunkt = 0;
  if (wert == nullptr && dezimalzeichen != '.' && alsZahl(token, '.', mitPunkt)) {
    wert = &mitPunkt;
  }
  if (wert != nullptr) {
    return std::find(zahlen.begin(), zahlen.end(), *wert) != zahlen.end();
  }
  return std::any_of(texte.begin(), texte.end(),
                     [token](const std::string& text) { return gleichOhneGross(text, token); });
}

bool gleichOhneGross(std::string_view a, std::string_view b) {
  const auto klein = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&klein](char x, char y) { return klein(x) == klein(y); });
}

}  // namespace messreihe

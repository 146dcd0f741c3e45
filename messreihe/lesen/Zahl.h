#ifndef MESSREIHE_LESEN_ZAHL_H
#define MESSREIHE_LESEN_ZAHL_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace messreihe {

// The one grammar of a value: [+-]digits[.digits][(e|E)[+-]digits], with at least one digit
// before the exponent (".5" and "5." too), ',' in the place of '.' with the decimal comma, and
// U+2212 MINUS SIGN as a '-'.
//
// zerlegeZahl walks a token as far as its bytes fit the grammar and says where and why it
// stopped. The parser, the hint at a decimal comma and the early refusal of an endless token
// all go by it, so they cannot disagree.
struct Zahlbild {
  enum class Halt : unsigned char {
    Ende,   // every byte fits
    Fremd,  // the byte at stelle cannot stand there
  };
  std::size_t stelle = 0;     // bytes from the start that fit the grammar
  Halt halt = Halt::Ende;     // why the walk stopped at stelle
  bool vollstaendig = false;  // those bytes are a whole value, not just the start of one
  // What a value needs: its significant digits as an integer, and the power of ten that scales
  // them.
  bool negativ = false;
  std::uint64_t ziffern = 0;
  int stellen = 0;             // significant digits in ziffern
  bool abgeschnitten = false;  // more significant digits than ziffern holds
  long exponent = 0;
};

Zahlbild zerlegeZahl(std::string_view token, char dezimalzeichen);

// The longest a value may be; a longer token is no value, whatever its bytes.
constexpr std::size_t kMaxZahlLaenge = 100;

// Powers of ten that a double holds exactly.
inline constexpr std::array<double, 23> kZehnHoch = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A value written plainly, [-]digits[.digits] with at most 15 significant digits and 22 after
// the separator, read in the one pass that finds where its digits end: most values of a long
// input are such, and this is the very figure alsZahl gives them. Returns where the digits end
// (the caller looks at what follows), with the value in wert; nullptr, wert untouched, when no
// digit came or there are too many for one exact rounding. Inline: every value of a plain file
// starts here.
inline const char* schlichteZahl(const char* zeichen, const char* ende, char dezimalzeichen,
                                 double& wert) {
  const bool negativ = zeichen < ende && *zeichen == '-';
  const char* stelle = negativ ? zeichen + 1 : zeichen;
  std::uint64_t ziffern = 0;
  int stellen = 0;  // from the first digit that is not 0 on
  const auto liesZiffern = [&] {
    const char* const anfang = stelle;
    for (; stelle < ende && static_cast<unsigned char>(*stelle - '0') < 10U; ++stelle) {
      ziffern = ziffern * 10 + static_cast<unsigned char>(*stelle - '0');  // wraps only past 19
      stellen += ziffern != 0 ? 1 : 0;
    }
    return static_cast<std::size_t>(stelle - anfang);
  };
  const std::size_t vorne = liesZiffern();
  std::size_t hinten = 0;
  if (stelle < ende && *stelle == dezimalzeichen) {
    ++stelle;
    hinten = liesZiffern();
  }
  if (vorne + hinten == 0 || stellen > 15 || hinten >= kZehnHoch.size()) {
    return nullptr;
  }
  // Both exact, so the division rounds once, to the nearest double.
  const double betrag = static_cast<double>(ziffern) / kZehnHoch[hinten];
  wert = negativ ? -betrag : betrag;
  return stelle;
}

// Whether token is a value, within the range of double; if so, its value goes to wert.
bool alsZahl(std::string_view token, char dezimalzeichen, double& wert);

// A token written with thousands grouped by gruppe (1.011,6 or 1,011.6): into ziel without
// them. False when the groups are not of exactly three digits, one to three before the first,
// all before the decimal separator.
bool ohneTausender(std::string_view token, char gruppe, std::string& ziel);

// alsZahl, with thousands grouped by tausender (not 0) taken out in puffer; the no-break spaces
// U+00A0 and U+202F group them as tausender does.
bool alsGruppierteZahl(std::string_view token, char dezimalzeichen, char tausender,
                       std::string& puffer, double& wert);

// alsZahl, or alsGruppierteZahl where tausender groups thousands (0: nothing does). Inline, so
// that a value without groups costs one call, as every value of a plain file goes through it.
inline bool alsZahl(std::string_view token, char dezimalzeichen, char tausender,
                    std::string& puffer, double& wert) {
  if (tausender != 0) {
    return alsGruppierteZahl(token, dezimalzeichen, tausender, puffer, wert);
  }
  // A plain value read here, without the call: alsZahl tries the same first.
  const char* const ende = token.data() + token.size();
  if (token.size() <= kMaxZahlLaenge &&
      schlichteZahl(token.data(), ende, dezimalzeichen, wert) == ende) {
    return true;
  }
  return alsZahl(token, dezimalzeichen, wert);
}

// The token with each no-break space U+00A0 and U+202F made tausender.
std::string mitGruppenzeichen(std::string_view token, char tausender);

// Whether bytes appended to anfang could make it a value: every byte fits the grammar where it is.
bool kannZahlWerden(std::string_view anfang, char dezimalzeichen);

// Whether two texts are the same, ASCII letter case aside.
bool gleichOhneGross(std::string_view a, std::string_view b);

// Markers of a missing reading (--fehlwert): numbers, matched by value, and texts, matched
// letter case aside.
struct Fehlwerte {
  std::vector<double> zahlen;
  std::vector<std::string> texte;
  std::vector<std::string> gegeben;  // as typed, to be read once the values' options are known

  [[nodiscard]] bool leer() const { return zahlen.empty() && texte.empty(); }
  // Whether a token (blanks and quotes removed) is one: by its value (wert, where it is one; a
  // point is a decimal point in a marker whatever the input has), else by its text.
  [[nodiscard]] bool trifft(std::string_view token, const double* wert, char dezimalzeichen) const;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ZAHL_H

/*
 * Sorts a token by its bytes alone, keeping no state, so the three public tests can be asked in
 * any order. The test for a word rests on what is absent: digits, ASCII blanks, control bytes and
 * quotes. The test for a value with a unit lets zerlegeZahl find where the number ends and judges
 * only what is left. The test for a bare unit hands bracketed text to the word test and looks
 * everything else up in a fixed table.
 */
#include "lesen/Ablehnungshinweis.h"

#include <algorithm>
#include <array>

#include "lesen/Zahl.h"

namespace messreihe {

namespace {

// Compared directly because std::isdigit is undefined for a negative char, which a UTF-8 byte is
// where char is signed.
bool istZiffer(char zeichen) { return zeichen >= '0' && zeichen <= '9'; }

bool hatZiffer(std::string_view text) { return std::any_of(text.begin(), text.end(), istZiffer); }

// A letter in ASCII, or the first byte of a character past it (°, µ, Ω, ä).
bool wieEinBuchstabe(char zeichen) {
  // Without the cast a byte past ASCII would be negative where char is signed, and the comparison
  // with 0xc2 could never hold.
  const auto byte = static_cast<unsigned char>(zeichen);
  // 0xc2 is the lowest byte that begins a multi-byte character in valid UTF-8; "°" as c2 b0
  // passes, a lone b0 does not.
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0xc2;
}

// Blanks between a number and its unit: spaces, and the no-break spaces U+00A0 and U+202F.
std::string_view ohneLeerVorn(std::string_view text) {
  // One blank goes per pass, so mixed runs are removed too; text may end up empty.
  for (;;) {
    if (!text.empty() && text.front() == ' ') {
      text.remove_prefix(1);
    } else if (text.rfind("\xc2\xa0", 0) == 0) {
      // Both bytes must go: a leftover a0 would then stand first and fail wieEinBuchstabe.
      text.remove_prefix(2);
    } else if (text.rfind("\xe2\x80\xaf", 0) == 0) {
      text.remove_prefix(3);
    } else {
      return text;
    }
  }
}

}  // namespace

// The cast keeps "∞" a word: as negative chars its bytes would count as <= ' '. An empty token is
// refused explicitly, since none_of holds for it.
bool wieEinWort(std::string_view token) {
  return !token.empty() && !hatZiffer(token) &&
         std::none_of(token.begin(), token.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '"'; });
}

bool mitEinheit(std::string_view token, char dezimalzeichen) {
  const Zahlbild zahl = zerlegeZahl(token, dezimalzeichen);
  if (!zahl.vollstaendig || zahl.halt != Zahlbild::Halt::Fremd) {
    return false;
  }
  // With ',' as decimal point and stelle at 4, "23,3 °C" leaves " °C", then "°C".
  const std::string_view einheit = ohneLeerVorn(token.substr(zahl.stelle));
  // The check for empty must precede front(). A digit in the rest, as in "m2", rules it out.
  return !einheit.empty() && !hatZiffer(einheit) &&
         (wieEinBuchstabe(einheit.front()) || einheit.front() == '%');
}

bool wieEineEinheit(std::string_view token) {
  // Three bytes at least, so something stands between the brackets.
  if (token.size() >= 3 && ((token.front() == '(' && token.back() == ')') ||
                            (token.front() == '[' && token.back() == ']'))) {
    // Any word will do here, listed or not; "(deg C)" fails for its blank, and the table is not
    // tried.
    return wieEinWort(token.substr(1, token.size() - 2));
  }
  // Units of what oscilloscopes, multimeters and loggers measure, as their exports name them.
  constexpr std::array<std::string_view, 42> kEinheiten = {"volt",
                                                           "volts",
                                                           "ampere",
                                                           "amp",
                                                           "watt",
                                                           "hertz",
                                                           "ohm",
                                                           "kelvin",
                                                           "second",
                                                           "seconds",
                                                           "sec",
                                                           "sekunde",
                                                           "sekunden",
                                                           "grad",
                                                           "s",
                                                           "ms",
                                                           "us",
                                                           "\xc2\xb5s",
                                                           "ns",
                                                           "v",
                                                           "mv",
                                                           "kv",
                                                           "a",
                                                           "ma",
                                                           "\xc2\xb5\x61",
                                                           "w",
                                                           "kw",
                                                           "hz",
                                                           "khz",
                                                           "mhz",
                                                           "pa",
                                                           "hpa",
                                                           "kpa",
                                                           "bar",
                                                           "mbar",
                                                           "\xc2\xb0"
                                                           "c",
                                                           "\xc2\xb0"
                                                           "f",
                                                           "%",
                                                           "%rh",
                                                           "db",
                                                           "deg c",
                                                           "degc"};
  // The entries are lower case, so "Volt" depends on gleichOhneGross to match. Those with "c" or
  // "f" after \xb0 are split because the letter would otherwise be read as part of the hex escape.
  return std::any_of(kEinheiten.begin(), kEinheiten.end(),
                     [token](std::string_view einheit) { return gleichOhneGross(token, einheit); });
}

}  // namespace messreihe

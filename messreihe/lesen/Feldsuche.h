#ifndef MESSREIHE_LESEN_FELDSUCHE_H
#define MESSREIHE_LESEN_FELDSUCHE_H

// The byte searches of the short way through plain lines (SatzleserSchlicht.cpp): separators,
// line ends and quotes found eight bytes at a time, and a plain field's bounds.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace messreihe::feldsuche {

inline constexpr std::uint64_t kEins = 0x0101010101010101U;
inline constexpr std::uint64_t kSieben = 0x7F7F7F7F7F7F7F7FU;

// The high bit of each byte of wort that is 0, and of no other: exact, so that the bits can be
// counted, not only the lowest taken.
inline std::uint64_t nullBytes(std::uint64_t wort) {
  return ~(((wort & kSieben) + kSieben) | wort | kSieben);
}

// How many bytes nullBytes marked: each a 1 in its byte's low bit, all summed into the top byte
// by the product (a byte holds up to 8), without a popcount the target may not have.
inline std::size_t zaehleMarken(std::uint64_t marken) {
  return static_cast<std::size_t>(((marken >> 7U) * kEins) >> 56U);
}

inline std::uint64_t lies8(const char* zeichen) {
  std::uint64_t wort = 0;
  std::memcpy(&wort, zeichen, sizeof wort);
  return wort;
}

// The first byte trenner or line end from zeichen on, or with kQuote also the first quote; ende
// when none comes. Fields are a few bytes: eight are looked at at a time.
template <bool kQuote = false>
inline const char* trennerOderEnde(const char* zeichen, const char* ende, char trenner) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const std::uint64_t t = kEins * static_cast<unsigned char>(trenner);
  const std::uint64_t n = kEins * static_cast<unsigned char>('\n');
  const std::uint64_t q = kEins * static_cast<unsigned char>('"');
  for (; ende - zeichen >= 8; zeichen += 8) {
    const std::uint64_t wort = lies8(zeichen);
    std::uint64_t treffer = nullBytes(wort ^ t) | nullBytes(wort ^ n);
    if (kQuote) {
      treffer |= nullBytes(wort ^ q);
    }
    if (treffer != 0) {
      return zeichen + (__builtin_ctzll(treffer) / 8);
    }
  }
#endif
  for (; zeichen < ende && *zeichen != trenner && *zeichen != '\n' && (!kQuote || *zeichen != '"');
       ++zeichen) {
  }
  return zeichen;
}

// The separators from zeichen up to the line's end, which goes to zeilenende (ende when the
// block has none).
inline std::size_t trennerBisEnde(const char* zeichen, const char* ende, char trenner,
                                  const char*& zeilenende) {
  std::size_t anzahl = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const std::uint64_t t = kEins * static_cast<unsigned char>(trenner);
  const std::uint64_t n = kEins * static_cast<unsigned char>('\n');
  for (; ende - zeichen >= 8; zeichen += 8) {
    const std::uint64_t wort = lies8(zeichen);
    const std::uint64_t trenn = nullBytes(wort ^ t);
    const std::uint64_t enden = nullBytes(wort ^ n);
    if (enden != 0) {
      const std::uint64_t davor = (enden & (0 - enden)) - 1;  // the bits below the first end
      anzahl += zaehleMarken(trenn & davor);
      zeilenende = zeichen + (__builtin_ctzll(enden) / 8);
      return anzahl;
    }
    anzahl += zaehleMarken(trenn);
  }
#endif
  for (; zeichen < ende && *zeichen != '\n'; ++zeichen) {
    anzahl += *zeichen == trenner ? 1U : 0U;
  }
  zeilenende = zeichen;
  return anzahl;
}

// Where the field from anfang ends: at its separator or the line's end, ende when the block ends
// first, nullptr when the walk over the fields is to read the line. Its content goes to inhalt.
// With quotes in the block, a field in quotes holds no line end, and its closing quote is
// followed by the separator or the line's end; a quote in a field without them, where a
// record's quotes could pair otherwise, is the walk's. verdoppelt: a "" in it.
template <bool kAnfuehrung>
inline const char* schlichtesFeld(const char* anfang, const char* ende, char trenner,
                                  std::string_view& inhalt, bool& verdoppelt) {
  verdoppelt = false;
  if (!kAnfuehrung || anfang == ende || *anfang != '"') {
    const char* const stelle = trennerOderEnde<kAnfuehrung>(anfang, ende, trenner);
    if (kAnfuehrung && stelle != ende && *stelle != trenner && *stelle != '\n') {
      return nullptr;
    }
    inhalt = {anfang, static_cast<std::size_t>(stelle - anfang)};
    return stelle;
  }
  for (const char* zeichen = anfang + 1;;) {
    const char* const quote = trennerOderEnde(zeichen, ende, '"');
    if (quote == ende || quote + 1 == ende) {
      return ende;
    }
    if (*quote == '\n') {
      return nullptr;
    }
    if (quote[1] == '"') {
      verdoppelt = true;
      zeichen = quote + 2;
      continue;
    }
    if (quote[1] != trenner && quote[1] != '\n') {
      return nullptr;
    }
    inhalt = {anfang + 1, static_cast<std::size_t>(quote - anfang - 1)};
    return quote + 1;
  }
}

}  // namespace messreihe::feldsuche

#endif  // MESSREIHE_LESEN_FELDSUCHE_H

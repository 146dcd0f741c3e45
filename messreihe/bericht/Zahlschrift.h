#ifndef MESSREIHE_BERICHT_ZAHLSCHRIFT_H
#define MESSREIHE_BERICHT_ZAHLSCHRIFT_H

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace messreihe {

// Room for any integer, and for any double with up to 17 significant digits
// ("-1.2345678901234567e-308").
constexpr std::size_t kZahlPlatz = 32;

// std::ostream's default precision.
constexpr int kStandardStellen = 6;

// A number as a default-formatted std::ostream writes it in the "C" locale: an int in full, a
// double as printf's %.6g, or with stellen digits as %.<stellen>g. Writes at most kZahlPlatz bytes
// from ziel on; returns their end.
inline char* schreibeZahl(char* ziel, int zahl) {
  return std::to_chars(ziel, ziel + kZahlPlatz, zahl).ptr;
}

// A count beyond int's range, as a series read without holding its values may have.
inline char* schreibeZahl(char* ziel, std::int64_t zahl) {
  return std::to_chars(ziel, ziel + kZahlPlatz, zahl).ptr;
}

namespace detail {

__extension__ using Gross = unsigned __int128;  // m * 10^s below needs up to 93 bits

// The powers of ten up to 10^12, exactly.
constexpr std::uint64_t kZehner[] = {1,           10,           100,          1000,      10000,
                                     100000,      1000000,      10000000,     100000000, 1000000000,
                                     10000000000, 100000000000, 1000000000000};

// A positive finite double as m * 2^k, m an integer of 53 bits.
struct Zweierform {
  std::uint64_t m = 0;
  int k = 0;

  explicit Zweierform(double zahl) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &zahl, sizeof bits);
    m = (bits & ((std::uint64_t{1} << 52U) - 1)) | (std::uint64_t{1} << 52U);
    k = static_cast<int>(bits >> 52U) - 1075;
  }
};

// The number times 10^s, rounded to an integer as printf rounds: to nearest, a tie to even.
// Exact, since k < 0 here: the product is m * 10^s shifted right by -k bits.
inline std::uint64_t gerundet(const Zweierform& zahl, int s) {
  const Gross produkt = Gross{zahl.m} * kZehner[s];
  const auto verschiebung = static_cast<unsigned>(-zahl.k);
  auto ganz = static_cast<std::uint64_t>(produkt >> verschiebung);
  const Gross rest = produkt - (Gross{ganz} << verschiebung);
  const Gross haelfte = Gross{1} << (verschiebung - 1);
  if (rest > haelfte || (rest == haelfte && ganz % 2 == 1)) {
    ++ganz;
  }
  return ganz;
}

// "00" to "99", for two digits at a time.
constexpr char kPaare[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The doubles nearest to 10^-4 ... 10^12; exact from 10^0 on.
constexpr double kPotenzen[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,  1e2,  1e3, 1e4,
                                1e5,  1e6,  1e7,  1e8,  1e9, 1e10, 1e11, 1e12};
constexpr int kMinExponent = -4;

// The decimal exponent of a betrag from 1e-4 up to 1e9: the largest e with 10^e (the double) not
// above it. floor(k log10 2) from the binary exponent k is e or one less, so one comparison
// decides.
inline int zehnerExponent(double betrag) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &betrag, sizeof bits);
  const int zweier = static_cast<int>(bits >> 52U) - 1023;
  // 78913 / 2^18 is log10 2 closely enough for |zweier| up to 1000: the shift floors.
  const int schaetzung = (zweier * 78913) >> 18;  // NOLINT(hicpp-signed-bitwise)
  return schaetzung + static_cast<int>(betrag >= kPotenzen[schaetzung + 1 - kMinExponent]);
}

// betrag * 10^s rounded as printf rounds. The product in double is off by less than 2^-53 of it,
// below 1.2e-7 for a product below 10^9: unless its fraction is that close to a half, it rounds
// as the exact product does, and only then is the exact product worked out.
inline std::uint64_t gerundetSchnell(double betrag, int s) {
  const double produkt = betrag * kPotenzen[s - kMinExponent];
  const auto ganz = static_cast<std::uint64_t>(produkt);
  const double bruch = produkt - static_cast<double>(ganz);  // exact: produkt < 2^52
  constexpr double kSpiel = 1e-6;
  if (bruch < 0.5 - kSpiel) {
    return ganz;
  }
  if (bruch > 0.5 + kSpiel) {
    return ganz + 1;
  }
  return gerundet(Zweierform(betrag), s);
}

// Four digits of a number below 10^4 as four bytes, the first in the lowest, as memory holds
// them on a little-endian processor.
inline std::uint64_t vierZiffern(std::uint64_t zahl) {
  std::uint16_t vorne = 0;
  std::uint16_t hinten = 0;
  std::memcpy(&vorne, kPaare + 2 * (zahl / 100), 2);
  std::memcpy(&hinten, kPaare + 2 * (zahl % 100), 2);
  return vorne | (std::uint64_t{hinten} << 16U);
}

// The kStellen digits of a number (up to 9): the first eight as bytes of a word, the ninth on
// its own, worked out in registers and written whole.
template <int kStellen>
struct Ziffern {
  static_assert(kStellen >= 1 && kStellen <= 9, "eight digits in a word, the ninth on its own");
  static constexpr int kImWort = std::min(kStellen, 8);
  std::uint64_t wort = 0;
  char neunte = '0';

  explicit Ziffern(std::uint64_t zahl) {
    if (kStellen == 9) {
      neunte = static_cast<char>('0' + zahl % 10);
      zahl /= 10;
    }
    // Eight digits, leading zeros first, which the shift drops.
    const std::uint64_t acht = vierZiffern(zahl / 10000) | (vierZiffern(zahl % 10000) << 32U);
    wort = acht >> (8U * static_cast<unsigned>(8 - kImWort));
  }

  // The digits left once trailing zeros go; the first digit is none.
  [[nodiscard]] int ohneNullen() const {
    if (kStellen == 9 && neunte != '0') {
      return 9;
    }
    std::uint64_t nullen = wort ^ 0x3030303030303030U;  // a zero digit is a zero byte
    if (kImWort < 8) {
      nullen &= (std::uint64_t{1} << (8U * kImWort)) - 1;
    }
    return (64 - __builtin_clzll(nullen) + 7) / 8;
  }

  // The digits from von on at ziel, and up to eight bytes more.
  void schreibe(char* ziel, int von) const {
    const std::uint64_t rest = von < 8 ? wort >> (8U * static_cast<unsigned>(von)) : 0;
    std::memcpy(ziel, &rest, sizeof rest);
    if (kStellen == 9) {
      ziel[8 - von] = neunte;
    }
  }
};

// The integer way for kStellen digits (see schreibeZahl); nullptr where it does not take the
// number. |zahl| is from 1e-4 up to 1e9.
template <int kStellen>
char* schreibeKurz(char* ziel, double zahl) {
  const double betrag = std::fabs(zahl);
  int exponent = zehnerExponent(betrag);
  if (exponent > kStellen - 1) {
    return nullptr;  // written with an exponent
  }
  std::uint64_t ziffern = gerundetSchnell(betrag, kStellen - 1 - exponent);
  if (ziffern == kZehner[kStellen]) {  // rounded up to the next power: 999999.5 is 1e+06
    if (exponent == kStellen - 1) {
      return nullptr;
    }
    ++exponent;
    ziffern = kZehner[kStellen - 1];
  }
  if (ziffern < kZehner[kStellen - 1]) {
    return nullptr;  // a guard: an exponent one too many rounds to the power, so never here
  }
  const Ziffern<kStellen> text(ziffern);
  const int genutzt = text.ohneNullen();
  if (std::signbit(zahl)) {
    *ziel++ = '-';
  }
  if (exponent < 0) {
    const int nullen = 1 - exponent;  // "0." and the zeros after the point
    constexpr char kNullen[] = {'0', '.', '0', '0', '0', '0', '0', '0'};
    std::memcpy(ziel, kNullen, sizeof kNullen);
    text.schreibe(ziel + nullen, 0);
    return ziel + nullen + genutzt;
  }
  const int vorKomma = exponent + 1;
  text.schreibe(ziel, 0);
  if (genutzt <= vorKomma) {
    return ziel + vorKomma;
  }
  ziel[vorKomma] = '.';
  text.schreibe(ziel + vorKomma + 1, vorKomma);
  return ziel + genutzt + 1;
}

// schreibeKurz for stellen digits, found among kStellen and more, up to 9: each length is a
// loop of its own, known when compiled.
template <int kStellen>
char* schreibeKurzMit(char* ziel, double zahl, int stellen) {
  if (stellen == kStellen) {
    return schreibeKurz<kStellen>(ziel, zahl);
  }
  if constexpr (kStellen < 9) {
    return schreibeKurzMit<kStellen + 1>(ziel, zahl, stellen);
  }
  return nullptr;
}

}  // namespace detail

// Where %g writes the number without an exponent (10^-4 <= |zahl| < 10^stellen, after rounding)
// and stellen is at most 9, it is worked out with integers: a long listing spends most of its
// time here, and the general std::to_chars with a precision takes more than twice as long.
inline char* schreibeZahl(char* ziel, double zahl, int stellen = kStandardStellen) {
  const double betrag = std::fabs(zahl);
  char* ende = nullptr;
  if (betrag >= 1e-4 && betrag < 1e9) {
    ende = detail::schreibeKurzMit<1>(ziel, zahl, stellen);
  }
  if (ende != nullptr) {
    return ende;
  }
  return std::to_chars(ziel, ziel + kZahlPlatz, zahl, std::chars_format::general, stellen).ptr;
}

// The same as a string.
inline std::string alsZahlText(double zahl, int stellen = kStandardStellen) {
  char text[kZahlPlatz];
  return {text, schreibeZahl(text, zahl, stellen)};
}

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_ZAHLSCHRIFT_H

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

}  // namespace detail

// Where %g writes the number without an exponent (10^-4 <= |zahl| < 10^stellen, after rounding)
// and stellen is at most 9, it is worked out with integers: a long listing spends most of its
// time here, and the general std::to_chars with a precision takes more than twice as long.
inline char* schreibeZahl(char* ziel, double zahl, int stellen = kStandardStellen) {
  using detail::kZehner;
  const auto allgemein = [&] {
    return std::to_chars(ziel, ziel + kZahlPlatz, zahl, std::chars_format::general, stellen).ptr;
  };
  constexpr int kMinExponent = -4;
  constexpr int kMaxStellen = 9;
  constexpr std::size_t kKurz = 16;  // bytes copied at once, more than kMaxStellen
  const double betrag = std::fabs(zahl);
  if (stellen < 1 || stellen > kMaxStellen || !(betrag >= 1e-4) || !(betrag < 1e9)) {
    return allgemein();
  }

  // The decimal exponent: the largest power of ten not above the number, as far as comparing
  // doubles tells. Only a number within an ulp below a power of ten can get one too many, and it
  // rounds to that power either way.
  constexpr double kAb[] = {1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  int exponent = kMinExponent;
  while (exponent < stellen - 1 && betrag >= kAb[exponent - kMinExponent]) {
    ++exponent;
  }
  std::uint64_t ziffern = detail::gerundet(detail::Zweierform(betrag), stellen - 1 - exponent);
  if (ziffern == kZehner[stellen]) {  // rounded up to the next power: 999999.5 is 1e+06
    ++exponent;
    ziffern = kZehner[stellen - 1];
  }
  if (exponent > stellen - 1 || ziffern < kZehner[stellen - 1] || ziffern >= kZehner[stellen]) {
    return allgemein();  // written with an exponent
  }

  // The digits two at a time, and every piece copied whole: copies of a few bytes of varying
  // length were calls of memmove, a good share of a line of the listing. The room is there:
  // the fast case writes 27 bytes at most.
  char text[2 * kKurz] = {};
  int rest = stellen;
  for (; rest >= 2; rest -= 2) {
    std::memcpy(text + rest - 2, detail::kPaare + 2 * (ziffern % 100), 2);
    ziffern /= 100;
  }
  if (rest == 1) {
    text[0] = static_cast<char>('0' + ziffern);
  }
  int genutzt = stellen;  // trailing zeros of a fraction are left out
  while (text[genutzt - 1] == '0') {
    --genutzt;
  }
  if (std::signbit(zahl)) {
    *ziel++ = '-';
  }
  if (exponent < 0) {
    const int nullen = 1 - exponent;  // "0." and the zeros after the point
    std::memcpy(ziel, "0.000000", kKurz / 2);
    std::memcpy(ziel + nullen, text, kKurz);
    return ziel + nullen + genutzt;
  }
  const int vorKomma = exponent + 1;
  std::memcpy(ziel, text, kKurz);
  if (genutzt <= vorKomma) {
    return ziel + vorKomma;
  }
  ziel[vorKomma] = '.';
  std::memcpy(ziel + vorKomma + 1, text + vorKomma, kKurz);
  return ziel + genutzt + 1;
}

// The same as a string.
inline std::string alsZahlText(double zahl, int stellen = kStandardStellen) {
  char text[kZahlPlatz];
  return {text, schreibeZahl(text, zahl, stellen)};
}

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_ZAHLSCHRIFT_H

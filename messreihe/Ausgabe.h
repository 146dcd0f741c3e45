#ifndef MESSREIHE_AUSGABE_H
#define MESSREIHE_AUSGABE_H

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "Schreiben.h"

namespace messreihe {

// Room for any int, and for any double with up to 17 significant digits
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

  char text[kMaxStellen] = {};
  for (int i = stellen - 1; i >= 0; --i) {
    text[i] = static_cast<char>('0' + ziffern % 10);
    ziffern /= 10;
  }
  int genutzt = stellen;  // trailing zeros of a fraction are left out
  while (text[genutzt - 1] == '0') {
    --genutzt;
  }
  if (std::signbit(zahl)) {
    *ziel++ = '-';
  }
  if (exponent < 0) {
    *ziel++ = '0';
    *ziel++ = '.';
    ziel = std::fill_n(ziel, -exponent - 1, '0');
    return std::copy(text, text + genutzt, ziel);
  }
  const int vorKomma = exponent + 1;
  ziel = std::copy(text, text + vorKomma, ziel);
  if (genutzt > vorKomma) {
    *ziel++ = '.';
    ziel = std::copy(text + vorKomma, text + genutzt, ziel);
  }
  return ziel;
}

// Text for a file descriptor, gathered into large blocks so that a long report takes few
// writes. Numbers come out as schreibeZahl writes them, whatever the locale is.
//
// After the first failed write nothing more is written; schliesse() then reports it, and
// fehler() gives the errno.
class Ausgabe {
 public:
  static constexpr std::size_t kBlock = std::size_t{1} << 20U;

  explicit Ausgabe(int ziel) : datei(ziel), puffer(new char[kBlock]) {}
  Ausgabe(const Ausgabe&) = delete;
  Ausgabe& operator=(const Ausgabe&) = delete;
  ~Ausgabe() = default;

  Ausgabe& operator<<(std::string_view text) {
    while (text.size() > kBlock - belegt) {
      const std::size_t passt = kBlock - belegt;
      text.copy(puffer.get() + belegt, passt);
      belegt += passt;
      text.remove_prefix(passt);
      leere();
    }
    text.copy(puffer.get() + belegt, text.size());
    belegt += text.size();
    return *this;
  }

  Ausgabe& operator<<(const char* text) { return *this << std::string_view(text); }

  Ausgabe& operator<<(char zeichen) { return *this << std::string_view(&zeichen, 1); }

  Ausgabe& operator<<(int zahl) { return zahlDazu(zahl); }

  Ausgabe& operator<<(double zahl) { return zahlDazu(zahl); }

  // The significant digits of every double from now on.
  void setzeStellen(int stellen) { ziffern = stellen; }

  // Text too large to be worth a copy: what is gathered goes out first, then the text itself.
  void schreibeDirekt(std::string_view text) {
    if (text.size() < kBlock / 4) {
      *this << text;
      return;
    }
    leere();
    schreibe(text.data(), text.size());
  }

  // Writes what is left; true when every byte went out.
  [[nodiscard]] bool schliesse() {
    leere();
    return fehlerNummer == 0;
  }

  [[nodiscard]] int fehler() const { return fehlerNummer; }

 private:
  template <typename Zahl>
  Ausgabe& zahlDazu(Zahl zahl) {
    if (kBlock - belegt < kZahlPlatz) {
      leere();
    }
    char* const anfang = puffer.get() + belegt;
    if constexpr (std::is_same_v<Zahl, double>) {
      belegt += static_cast<std::size_t>(schreibeZahl(anfang, zahl, ziffern) - anfang);
    } else {
      belegt += static_cast<std::size_t>(schreibeZahl(anfang, zahl) - anfang);
    }
    return *this;
  }

  void leere() {
    schreibe(puffer.get(), belegt);
    belegt = 0;
  }

  void schreibe(const char* zeichen, std::size_t rest) {
    if (fehlerNummer == 0) {
      fehlerNummer = schreibeGanz(datei, zeichen, rest);
    }
  }

  int datei;
  int ziffern = kStandardStellen;  // significant digits of a double
  std::unique_ptr<char[]> puffer;
  std::size_t belegt = 0;
  int fehlerNummer = 0;
};

}  // namespace messreihe

#endif  // MESSREIHE_AUSGABE_H

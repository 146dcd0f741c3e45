#ifndef MESSWERTE_TESTS_LESEQUELLE_H
#define MESSWERTE_TESTS_LESEQUELLE_H

#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// A read source that hands out bytes in turn, at most hoechstens a read, as a reader's input
// would come; bytes must outlive it.
inline std::function<ssize_t(char*, std::size_t)> ausBytes(
    std::string_view bytes, std::size_t hoechstens = std::numeric_limits<std::size_t>::max()) {
  return [bytes, hoechstens, gelesen = std::size_t{0}](char* ziel, std::size_t anzahl) mutable {
    const std::size_t k = std::min({anzahl, hoechstens, bytes.size() - gelesen});
    std::copy_n(bytes.data() + gelesen, k, ziel);
    gelesen += k;
    return static_cast<ssize_t>(k);
  };
}

// What a reader gave up to its end or its refusal.
struct Gelesen {
  std::string text;        // the bytes before the end or the refusal
  std::string fehler;      // the refusal's reason; "" at a good end (and for errno's faults)
  bool abgelehnt = false;  // whether it ended in -1
};

// Whether a reader says why it refused, in fehler().
template <typename Leser, typename = void>
struct SagtFehler : std::false_type {};
template <typename Leser>
struct SagtFehler<Leser, std::void_t<decltype(std::declval<const Leser&>().fehler())>>
    : std::true_type {};

// Reads leser (anything with lies(char*, size_t) as read(2), and fehler() where it has one) to
// its end, groesse bytes a read.
template <typename Leser>
Gelesen liesZuEnde(Leser& leser, std::size_t groesse) {
  Gelesen ergebnis;
  std::string block(groesse, '\0');
  for (;;) {
    const ssize_t n = leser.lies(block.data(), block.size());
    if (n <= 0) {
      ergebnis.abgelehnt = n < 0;
      if constexpr (SagtFehler<Leser>::value) {
        if (n < 0) {
          ergebnis.fehler = leser.fehler();
        }
      }
      return ergebnis;
    }
    ergebnis.text.append(block.data(), static_cast<std::size_t>(n));
  }
}

#endif  // MESSWERTE_TESTS_LESEQUELLE_H

#ifndef MESSREIHE_BERICHT_AUSGABE_H
#define MESSREIHE_BERICHT_AUSGABE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "basis/EinAus.h"
#include "bericht/Zahlschrift.h"

namespace messreihe {

// Text for a file descriptor, gathered into large blocks so that a long report takes few
// writes. Numbers come out as schreibeZahl writes them, whatever the locale is.
//
// After the first failed write nothing more is written; schliesse() then reports it, and
// fehler() gives the errno.
class Ausgabe {
 public:
  static constexpr std::size_t kBlock = std::size_t{1} << 20U;
  static constexpr std::size_t kDirekt = std::size_t{1} << 14U;  // from here on not copied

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

  Ausgabe& operator<<(std::int64_t zahl) { return zahlDazu(zahl); }

  Ausgabe& operator<<(double zahl) { return zahlDazu(zahl); }

  // The significant digits of every double from now on.
  void setzeStellen(int stellen) { ziffern = stellen; }

  // Text too large to be worth a copy: what is gathered and the text go out in one write. The
  // listing's parts (about 200 KiB each) were copied into the block, and that copy of the whole
  // listing on the writing thread was a good share of a long report.
  void schreibeDirekt(std::string_view text) {
    if (text.size() < kDirekt) {
      *this << text;
      return;
    }
    if (fehlerNummer == 0) {
      fehlerNummer = schreibeAlles(datei, {std::string_view(puffer.get(), belegt), text});
    }
    belegt = 0;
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
      fehlerNummer = schreibeAlles(datei, {std::string_view(zeichen, rest)});
    }
  }

  int datei;
  int ziffern = kStandardStellen;  // significant digits of a double
  std::unique_ptr<char[]> puffer;
  std::size_t belegt = 0;
  int fehlerNummer = 0;
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_AUSGABE_H

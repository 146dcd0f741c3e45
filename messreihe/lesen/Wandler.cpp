#include "lesen/Wandler.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "basis/Meldung.h"
#include "lesen/Entpacker.h"

namespace messreihe {

namespace {

constexpr std::size_t kPuffer = std::size_t{1} << 16U;

// iconv_open says it failed with (iconv_t) -1, as its interface has it.
bool iconvOffen(iconv_t kodierung) {
  return kodierung != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

bool kenntZeichensatz(const std::string& name) {
  const iconv_t probe = iconv_open("UTF-8", name.c_str());
  if (!iconvOffen(probe)) {
    return false;
  }
  iconv_close(probe);
  return true;
}

// A character set converted to UTF-8 with glibc's iconv, through a buffer of its own, so that a
// read of any size gets whole characters.
struct Wandler::Umkodierer {
  explicit Umkodierer(const std::string& name) : kodierung(iconv_open("UTF-8", name.c_str())) {}
  Umkodierer(const Umkodierer&) = delete;
  Umkodierer& operator=(const Umkodierer&) = delete;
  ~Umkodierer() {
    if (offen()) {
      iconv_close(kodierung);
    }
  }
  [[nodiscard]] bool offen() const { return iconvOffen(kodierung); }

  iconv_t kodierung;
  std::vector<char> ein = std::vector<char>(kPuffer);
  std::size_t einLaenge = 0;
  std::vector<char> aus = std::vector<char>(4 * kPuffer);
  std::size_t ausVon = 0;
  std::size_t ausBis = 0;
  bool quelleLeer = false;
};

Wandler::Wandler(std::function<ssize_t(char*, std::size_t)> quelle, std::string zeichensatz)
    : roh(std::move(quelle)), name(std::move(zeichensatz)) {}

Wandler::~Wandler() = default;

ssize_t Wandler::scheitere(std::string text) {
  grund = std::move(text);
  errno = EILSEQ;
  return -1;
}

ssize_t Wandler::liesRoh(char* ziel, std::size_t anzahl) {
  if (vorabGelesen < vorab.size()) {
    const std::size_t n = std::min(anzahl, vorab.size() - vorabGelesen);
    std::copy_n(vorab.data() + vorabGelesen, n, ziel);
    vorabGelesen += n;
    if (n == anzahl) {
      return static_cast<ssize_t>(n);
    }
    const ssize_t mehr = roh(ziel + n, anzahl - n);  // a failure comes with the next read
    return static_cast<ssize_t>(n) + std::max<ssize_t>(mehr, 0);
  }
  return roh(ziel, anzahl);
}

bool Wandler::erkenne() {
  erkannt = true;
  std::array<char, 4> anfang{};
  std::size_t gelesen = 0;
  while (gelesen < anfang.size()) {
    const ssize_t n = roh(anfang.data() + gelesen, anfang.size() - gelesen);
    if (n < 0) {
      return false;
    }
    if (n == 0) {
      break;
    }
    gelesen += static_cast<std::size_t>(n);
  }
  vorab.assign(anfang.data(), anfang.data() + gelesen);
  const std::string_view kopf(anfang.data(), gelesen);
  if (kopf.rfind("PK\x03\x04", 0) == 0) {
    scheitere(
        "ein ZIP-Archiv, keine Tabelle („unzip -p DATEI | messreihe …“ liest die "
        "Datei darin)");
    return false;
  }
  if (kopf.rfind("\x1f\x8b", 0) == 0) {
    entpacker = std::make_unique<Entpacker>(
        [this](char* ziel, std::size_t anzahl) { return liesRoh(ziel, anzahl); });
    if (!entpacker->fehler().empty()) {
      scheitere(entpacker->fehler());
      return false;
    }
  }
  std::string satz = name;
  if (satz.empty() && entpacker == nullptr) {
    if (kopf.rfind("\xff\xfe", 0) == 0 || kopf.rfind("\xfe\xff", 0) == 0) {
      satz = kopf[0] == '\xff' ? "UTF-16LE" : "UTF-16BE";
      vorabGelesen = 2;  // the byte order mark
    }
  }
  if (!satz.empty()) {
    umkodierer = std::make_unique<Umkodierer>(satz);
    if (!umkodierer->offen()) {
      scheitere("Zeichensatz „" + sichtbar(satz) + "“ unbekannt");
      return false;
    }
  }
  return true;
}

ssize_t Wandler::liesEntpackt(char* ziel, std::size_t anzahl) {
  if (entpacker == nullptr) {
    return liesRoh(ziel, anzahl);
  }
  const ssize_t n = entpacker->lies(ziel, anzahl);
  if (n < 0 && !entpacker->fehler().empty()) {
    return scheitere(entpacker->fehler());
  }
  return n;
}

// Whether a fault came after the bytes the last read gave, the Entpacker's among them: it is
// said before any bytes still held here.
bool Wandler::gestoert() {
  if (grund.empty() && entpacker != nullptr) {
    grund = entpacker->fehler();
  }
  return !grund.empty();
}

ssize_t Wandler::lies(char* ziel, std::size_t anzahl) {
  if (!erkannt && !erkenne()) {
    return -1;
  }
  if (gestoert()) {
    return scheitere(grund);
  }
  if (umkodierer == nullptr) {
    return liesEntpackt(ziel, anzahl);
  }
  Umkodierer& u = *umkodierer;
  while (u.ausVon == u.ausBis) {
    if (u.einLaenge < u.ein.size() && !u.quelleLeer) {
      const ssize_t n = liesEntpackt(u.ein.data() + u.einLaenge, u.ein.size() - u.einLaenge);
      if (n < 0) {
        return -1;
      }
      u.quelleLeer = n == 0;
      u.einLaenge += static_cast<std::size_t>(n);
    }
    if (u.einLaenge == 0) {
      return 0;
    }
    char* ein = u.ein.data();
    std::size_t einRest = u.einLaenge;
    char* aus = u.aus.data();
    std::size_t ausRest = u.aus.size();
    const std::size_t antwort = iconv(u.kodierung, &ein, &einRest, &aus, &ausRest);
    const int fehler = errno;
    std::memmove(u.ein.data(), ein, einRest);
    u.einLaenge = einRest;
    u.ausVon = 0;
    u.ausBis = u.aus.size() - ausRest;
    if (antwort == static_cast<std::size_t>(-1) && u.ausBis == 0) {
      if (fehler == EILSEQ || (fehler == EINVAL && u.quelleLeer)) {
        return scheitere(
            "Bytes, die in " + sichtbar(name.empty() ? "UTF-16" : name) + " kein Zeichen sind: „" +
            sichtbar(std::string_view(u.ein.data(), std::min<std::size_t>(einRest, 4))) +
            "“ (ein anderer Zeichensatz? Option --zeichensatz)");
      }
    }
  }
  const std::size_t n = std::min(anzahl, u.ausBis - u.ausVon);
  std::copy_n(u.aus.data() + u.ausVon, n, ziel);
  u.ausVon += n;
  return static_cast<ssize_t>(n);
}

std::string ausWindows1252(std::string_view text) {
  // 0x80 to 0x9f; the rest of the upper half is ISO-8859-1, U+00A0 to U+00FF.
  static constexpr std::array<char16_t, 32> kObere = {
      0x20ac, 0xfffd, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xfffd, 0x017d, 0xfffd, 0xfffd, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
      0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0xfffd, 0x017e, 0x0178};
  std::string utf8;
  for (const char zeichen : text) {
    const auto byte = static_cast<unsigned char>(zeichen);
    const char16_t punkt = byte < 0x80 ? byte : byte < 0xa0 ? kObere[byte - 0x80] : byte;
    haengeUtf8An(utf8, punkt);
  }
  return utf8;
}

bool istUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t laenge = utf8Laenge(text.substr(i));
    if (laenge == 0) {
      return false;
    }
    i += laenge;
  }
  return true;
}

}  // namespace messreihe

#include "lesen/Wandler.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "basis/Meldung.h"
#include "basis/Vorleser.h"
#include "lesen/Archiv.h"
#include "lesen/Entpacker.h"
#include "lesen/Zeichensatz.h"

namespace messreihe {

namespace {

constexpr std::size_t kPuffer = std::size_t{1} << 16U;

// What cannot be read here, by its magic bytes: the reason with the tool that reads it, or "".
std::string unlesbar(std::string_view kopf) {
  if (kopf.rfind("7z\xbc\xaf\x27\x1c", 0) == 0) {
    return "ein 7z-Archiv; messreihe liest es nicht („7z e -so ARCHIV NAME | messreihe …“, "
           "Paket 7zip)";
  }
  if (kopf.rfind("Rar!\x1a\x07", 0) == 0) {
    return "ein RAR-Archiv; messreihe liest es nicht („unrar p -inul ARCHIV NAME | messreihe "
           "…“)";
  }
  return "";
}

}  // namespace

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

Wandler::Wandler(std::function<ssize_t(char*, std::size_t)> quelle, std::string zeichensatz,
                 Voraus vorauslesen)
    : roh(std::move(quelle)), name(std::move(zeichensatz)), voraus(vorauslesen) {}

Wandler::~Wandler() = default;

ssize_t Wandler::scheitere(std::string text) {
  grund = std::move(text);
  errno = EILSEQ;
  return -1;
}

template <typename Quelle>
bool Wandler::schaue(Vorschau& vorschau, std::size_t n, const Quelle& quelle) {
  vorschau.bytes.resize(n);
  std::size_t gelesen = 0;
  while (gelesen < n) {
    const ssize_t k = quelle(vorschau.bytes.data() + gelesen, n - gelesen);
    if (k < 0 && gelesen == 0) {
      vorschau.bytes.clear();
      return false;
    }
    if (k <= 0) {
      break;  // a fault after some bytes comes with the next read, after them
    }
    gelesen += static_cast<std::size_t>(k);
  }
  vorschau.bytes.resize(gelesen);
  return true;
}

template <typename Quelle>
ssize_t Wandler::liesNach(Vorschau& vorschau, char* ziel, std::size_t anzahl,
                          const Quelle& quelle) {
  if (vorschau.gegeben < vorschau.bytes.size()) {
    const std::size_t n = std::min(anzahl, vorschau.bytes.size() - vorschau.gegeben);
    std::copy_n(vorschau.bytes.data() + vorschau.gegeben, n, ziel);
    vorschau.gegeben += n;
    if (n == anzahl) {
      return static_cast<ssize_t>(n);
    }
    const ssize_t mehr = quelle(ziel + n, anzahl - n);  // a failure comes with the next read
    return static_cast<ssize_t>(n) + std::max<ssize_t>(mehr, 0);
  }
  return quelle(ziel, anzahl);
}

ssize_t Wandler::liesRoh(char* ziel, std::size_t anzahl) {
  const ssize_t n = liesNach(vorab, ziel, anzahl, roh);
  rohGelesen += static_cast<std::uint64_t>(std::max<ssize_t>(n, 0));
  return n;
}

// The input decompressed, or as it is.
ssize_t Wandler::liesStufe(char* ziel, std::size_t anzahl) {
  if (vorentpackt != nullptr) {
    const ssize_t n = vorentpackt->lies(ziel, anzahl);
    if (n < 0) {
      entpackGrund = entpacker->fehler();  // set before the failure was handed over
    }
    return n;
  }
  return entpacker != nullptr ? entpacker->lies(ziel, anzahl) : liesRoh(ziel, anzahl);
}

ssize_t Wandler::liesAnfang(char* ziel, std::size_t anzahl) {
  return liesNach(anfang, ziel, anzahl, [this](char* z, std::size_t k) { return liesStufe(z, k); });
}

bool Wandler::oeffneArchiv(Archivart art) {
  const auto quelle = [this, art](char* ziel, std::size_t anzahl) {
    return art == Archivart::zip ? liesRoh(ziel, anzahl) : liesAnfang(ziel, anzahl);
  };
  archiv = std::make_unique<Archiv>(quelle, art, [this] { return rohGelesen.load(); });
  if (!archiv->fehler().empty()) {
    scheitere(archiv->fehler());
    return false;
  }
  return true;
}

bool Wandler::erkenne() {
  erkannt = true;
  // Enough for every magic number; a tar's comes at byte 257, of the bytes decompressed.
  constexpr std::size_t kMagie = 8;
  constexpr std::size_t kTarKopf = 512;
  if (!schaue(vorab, kMagie, roh)) {
    return false;
  }
  const std::string_view kopf = vorab.sicht();
  if (std::string fremd = unlesbar(kopf); !fremd.empty()) {
    scheitere(std::move(fremd));
    return false;
  }
  if (istZip(kopf)) {
    return oeffneArchiv(Archivart::zip);
  }
  Kompression art{};
  if (erkenneKompression(kopf, art)) {
    entpacker = std::make_unique<Entpacker>(
        [this](char* ziel, std::size_t anzahl) { return liesRoh(ziel, anzahl); }, art);
    if (!entpacker->fehler().empty()) {
      scheitere(entpacker->fehler());
      return false;
    }
    if (voraus != Voraus::nie) {
      // Blocks of 256 KiB, the Entpacker's buffer, which it then fills itself: as fast as larger
      // ones. Sixteen of them, 4 MiB ahead, so that the decoder, the slowest of the reading,
      // goes on while the pieces and the series take their first memory; with one MiB ahead it
      // stood still for that.
      vorentpackt = std::make_unique<Vorleser>(
          [this](char* ziel, std::size_t anzahl) { return entpacker->lies(ziel, anzahl); },
          1U << 18U, 16, voraus == Voraus::rohr);
    }
  }
  if (!schaue(anfang, kTarKopf, [this](char* ziel, std::size_t k) { return liesStufe(ziel, k); })) {
    return !gestoert();  // a failed read comes again with the next
  }
  if (istTar(anfang.sicht())) {
    return oeffneArchiv(Archivart::tar);
  }
  std::string satz = name;
  const std::string_view text = anfang.sicht();
  if (satz.empty() && (text.rfind("\xff\xfe", 0) == 0 || text.rfind("\xfe\xff", 0) == 0)) {
    satz = text[0] == '\xff' ? "UTF-16LE" : "UTF-16BE";
    anfang.gegeben = 2;  // the byte order mark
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
  const ssize_t n = archiv != nullptr ? archiv->lies(ziel, anzahl) : liesAnfang(ziel, anzahl);
  if (n < 0 && archiv != nullptr && !archiv->fehler().empty()) {
    return scheitere(archiv->fehler());
  }
  if (n < 0 && entpacker != nullptr && !entpackFehler().empty()) {
    return scheitere(entpackFehler());
  }
  return n;
}

const std::string& Wandler::entpackFehler() const {
  return vorentpackt != nullptr ? entpackGrund : entpacker->fehler();
}

// Whether a fault came after the bytes the last read gave, the Entpacker's among them: it is
// said before any bytes still held here, once those looked at first are given.
bool Wandler::gestoert() {
  if (grund.empty() && entpacker != nullptr && anfang.gegeben == anfang.bytes.size()) {
    grund = entpackFehler();
  }
  return !grund.empty();
}

ssize_t Wandler::lies(char* ziel, std::size_t anzahl) { return zeilen.lies(ziel, anzahl); }

std::size_t Wandler::textGroesse(std::size_t rohGroesse) const {
  return entpacker != nullptr ? entpacker->textGroesse(rohGroesse) : rohGroesse;
}

bool Wandler::durchgereicht() const {
  return erkannt && entpacker == nullptr && archiv == nullptr && umkodierer == nullptr &&
         grund.empty() && vorab.gegeben == vorab.bytes.size() &&
         anfang.gegeben == anfang.bytes.size() && zeilen.haeltNichts();
}

ssize_t Wandler::liesText(char* ziel, std::size_t anzahl) {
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

}  // namespace messreihe

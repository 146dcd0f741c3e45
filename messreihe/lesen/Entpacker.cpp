#include "lesen/Entpacker.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace messreihe {

namespace {

// Room for a block or more of zstd (128 KiB) and lz4 a call, so that the decoder is called less.
constexpr std::size_t kPuffer = std::size_t{1} << 18U;

}  // namespace

Entpacker::Entpacker(std::function<ssize_t(char*, std::size_t)> quelle, Kompression verfahrensArt)
    : Entpacker(std::move(quelle), verfahrensArt, macheVerfahren(verfahrensArt)) {}

Entpacker::Entpacker(std::function<ssize_t(char*, std::size_t)> quelle, Kompression verfahrensArt,
                     std::unique_ptr<Verfahren> decoder)
    : roh(std::move(quelle)), art(verfahrensArt), verfahren(std::move(decoder)) {
  if (verfahren == nullptr) {
    grund = std::string(kompressionsName(art)) +
            "-komprimiert; dieses messreihe ist ohne ihre Bibliothek gebaut („" +
            entpackBefehl(art) + " DATEI | messreihe …“, oder mit dem Paket " +
            kompressionsPaket(art) + " neu bauen)";
  } else if (!verfahren->bereit()) {
    grund = "zu wenig Speicher zum Entpacken";
  } else {
    ein.resize(kPuffer);
    aus.resize(kPuffer);
  }
}

Entpacker::~Entpacker() = default;

std::string Entpacker::kaputt() const {
  return std::string("die ") + kompressionsName(art) + "-Daten sind beschädigt";
}

ssize_t Entpacker::lies(char* ziel, std::size_t anzahl) {
  while (ausVon == ausBis) {
    if (!grund.empty()) {
      return scheitere(grund);  // what came before the fault has been given
    }
    if (fertig) {
      return 0;
    }
    // A read with room for the whole buffer takes the decoder's output itself, one copy less:
    // the decoder has the same room for it either way.
    const bool direkt = anzahl >= aus.size();
    const std::size_t n = erzeuge(direkt ? ziel : aus.data());
    if (direkt && n > 0) {
      return static_cast<ssize_t>(n);
    }
    if (!direkt) {
      ausVon = 0;
      ausBis = n;
    }
    if (n == 0 && grund.empty() && !fertig) {
      return -1;  // the read source failed, with its errno
    }
  }
  const std::size_t n = std::min(anzahl, ausBis - ausVon);
  std::copy_n(aus.data() + ausVon, n, ziel);
  ausVon += n;
  return static_cast<ssize_t>(n);
}

// Decompresses into ziel, room of the output buffer's size, until some output is there, the
// input has ended after a whole stream (fertig), a fault was found (grund) or the read source
// failed: how many bytes it made.
// NOLINTNEXTLINE(readability-non-const-parameter): the decoder writes through the Schrittpuffer
std::size_t Entpacker::erzeuge(char* ziel) {
  Schrittpuffer p{einVon, einRest, ziel, aus.size()};
  while (p.ausRest == aus.size()) {
    if (brauchtEingabe) {
      einVon = p.ein;
      einRest = p.einRest;
      const ssize_t gefuellt = fuelle();
      if (gefuellt <= 0) {
        fertig = gefuellt == 0;
        return 0;
      }
      p.ein = einVon;
      p.einRest = einRest;
      brauchtEingabe = false;
    }
    if (p.einRest > 0) {
      amEnde = false;
    }
    const Stand stand = verfahren->schritt(p);
    if (stand == Stand::ende) {
      amEnde = true;
      // Streams may follow one another, as joined files have them.
      if (!verfahren->neu()) {
        grund = "zu wenig Speicher zum Entpacken";
        break;
      }
      brauchtEingabe = p.einRest == 0;
    } else if (stand == Stand::weiter) {
      brauchtEingabe = p.ausRest == aus.size();  // no output: it wants more input
    } else {
      // What came before the fault is given first; the fault comes with the next read.
      grund = stand == Stand::speicher ? "zu wenig Speicher zum Entpacken" : kaputt();
      break;
    }
  }
  einVon = p.ein;
  einRest = p.einRest;
  const std::size_t n = aus.size() - p.ausRest;
  genommen.store(eingelesen - einRest, std::memory_order_relaxed);
  gemacht.fetch_add(n, std::memory_order_relaxed);
  angesagt.store(verfahren->angesagt(), std::memory_order_relaxed);
  return n;
}

std::size_t Entpacker::textGroesse(std::size_t rohGroesse) const {
  const std::uint64_t bisher = genommen.load(std::memory_order_relaxed);
  const auto laut = static_cast<std::size_t>(angesagt.load(std::memory_order_relaxed));
  if (bisher == 0) {
    return std::max(rohGroesse, laut);
  }
  // A decoder holds up to a block of what it took before it gives it, so the share so far is
  // low; a guess too short costs the series a copy of itself, one too long only address space.
  constexpr double kZuschlag = 1.25;
  const double faktor = kZuschlag * static_cast<double>(gemacht.load(std::memory_order_relaxed)) /
                        static_cast<double>(bisher);
  const double grenze = static_cast<double>(std::numeric_limits<std::size_t>::max()) / 2;
  const auto gemessen = static_cast<std::size_t>(
      std::min(static_cast<double>(rohGroesse) * std::max(faktor, 1.0), grenze));
  return std::max(gemessen, laut);
}

// The buffer of compressed bytes filled after those not yet taken, as far as the input goes:
// how many there are now, 0 at the input's end after a whole stream, -1 on a failure (with
// grund, or errno from the read).
ssize_t Entpacker::fuelle() {
  if (einRest == ein.size()) {
    // A full buffer the decoder takes nothing of, and makes nothing from.
    return scheitere(kaputt());
  }
  if (einRest > 0) {
    std::memmove(ein.data(), einVon, einRest);
  }
  einVon = ein.data();
  const std::size_t vorher = einRest;
  while (!quelleLeer && einRest < ein.size()) {
    const ssize_t n = roh(ein.data() + einRest, ein.size() - einRest);
    if (n < 0) {
      if (einRest > vorher) {
        break;  // the failure comes with the next read, after these bytes
      }
      return -1;
    }
    quelleLeer = n == 0;
    einRest += static_cast<std::size_t>(n);
    eingelesen += static_cast<std::size_t>(n);
  }
  if (einRest == vorher) {
    if (amEnde && einRest == 0) {
      return 0;
    }
    return scheitere(std::string("die ") + kompressionsName(art) + "-Datei endet mitten im Strom");
  }
  return static_cast<ssize_t>(einRest);
}

ssize_t Entpacker::scheitere(std::string text) {
  grund = std::move(text);
  errno = EILSEQ;
  return -1;
}

}  // namespace messreihe

#include "bericht/Vorlauf.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace messreihe {

namespace {

constexpr std::size_t kSeite = 4096;        // madvise takes whole pages
constexpr std::size_t kStueck = 2U << 20U;  // a huge page at a time, then a look at melde
#ifdef MADV_POPULATE_WRITE
constexpr int kVorbereiten = MADV_POPULATE_WRITE;
#else
constexpr int kVorbereiten = 23;  // the value of Linux 5.14, where an older libc lacks its name
#endif

// Faults in the pages of the laenge bytes from von on, writable; false where the kernel cannot.
bool faulteEin(const char* von, std::size_t laenge) {
  const auto adresse = reinterpret_cast<std::uintptr_t>(von);
  const std::uintptr_t anfang = adresse / kSeite * kSeite;
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the page's address, for the kernel only
  void* const seite = reinterpret_cast<void*>(anfang);
  return madvise(seite, laenge + (adresse - anfang), kVorbereiten) == 0;
}

}  // namespace

Vorlauf::~Vorlauf() { nebenlaeufe.clear(); }  // before the mutex they wait on goes

void Vorlauf::melde(const Stand& stand) {
  const char* const bisher = stand.bisher;
  if (!gestartet) {
    if (static_cast<std::size_t>(stand.ende - bisher) < kAb) {
      return;
    }
    gestartet = true;
    for (std::size_t i = 0; i < kFaeden; ++i) {
      nebenlaeufe.push_back(std::make_unique<Nebenlauf>(
          helfer, [this] { lauf(); },
          [this] {
            const std::lock_guard<std::mutex> sperre(mutex);
            halt = true;
            arbeitDa.notify_all();
          }));
      if (!nebenlaeufe.back()->laeuft()) {
        break;  // the helpers had are all there are
      }
    }
  }
  {
    const std::lock_guard<std::mutex> sperre(mutex);
    if (stand.anfang != anfang) {  // a new store: what was faulted in was the old one's
      anfang = stand.anfang;
      vorbereitet = bisher;
    }
    geschrieben = bisher;
    ziel = bisher + std::min(kVoraus, static_cast<std::size_t>(stand.ende - bisher));
  }
  arbeitDa.notify_one();
}

void Vorlauf::lauf() {
  std::unique_lock<std::mutex> sperre(mutex);
  for (;;) {
    arbeitDa.wait(sperre, [this] { return halt || std::max(vorbereitet, geschrieben) < ziel; });
    if (halt) {
      return;
    }
    const char* const von = std::max(vorbereitet, geschrieben);
    const std::size_t laenge = std::min(kStueck, static_cast<std::size_t>(ziel - von));
    vorbereitet = von + laenge;  // taken: the other helpers take the pieces after it
    sperre.unlock();
    const bool gefaultet = faulteEin(von, laenge);
    sperre.lock();
    if (!gefaultet) {
      return;  // the writer faults its pages itself
    }
  }
}

}  // namespace messreihe

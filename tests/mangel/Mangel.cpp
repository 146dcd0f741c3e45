// Preloaded into a program under test (LD_PRELOAD), makes the machine say no:
//   MANGEL_SPEICHER=N          once the program reads its options, the first N allocations
//                              succeed and every later one fails, as when memory runs out;
//   MANGEL_SPEICHER=schreiben  every allocation fails once the program has written to
//                              standard output;
//   MANGEL_FAEDEN=N            the first N threads start, every later pthread_create fails with
//                              EAGAIN, as under a process limit;
//   MANGEL_UNTERBROCHEN=N      the first N calls of open fail with EINTR, as when a signal
//                              interrupts them;
//   MANGEL_GROSSSEITEN=nein    madvise refuses huge pages (MADV_HUGEPAGE) with EINVAL, as a
//                              kernel without transparent huge pages does;
//   MANGEL_LESEN=N             every pread of more than N bytes fails with EIO, as a disk's
//                              read error does.
// Counting starts at getopt_long, so that the C++ runtime's own start-up is left alone.

#include <dlfcn.h>
#include <getopt.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t);                 // NOLINT(bugprone-reserved-identifier)
void* __libc_calloc(std::size_t, std::size_t);    // NOLINT(bugprone-reserved-identifier)
void* __libc_realloc(void*, std::size_t);         // NOLINT(bugprone-reserved-identifier)
void* __libc_memalign(std::size_t, std::size_t);  // NOLINT(bugprone-reserved-identifier)
}

namespace {

std::atomic<bool> imProgramm{false};
std::atomic<bool> geschrieben{false};
std::atomic<long> speicherRest{-1};  // allocations still to grant; -1: no limit
std::atomic<long> faedenRest{-1};
std::atomic<long> unterbrechungenRest{-1};
std::atomic<long> lesenBis{-1};  // the most bytes a pread may ask for; -1: any

// Counts down one of the limits; true when it had run out (0), so that the call fails.
bool verbraucht(std::atomic<long>& rest) {
  long jetzt = rest.load();
  while (jetzt > 0 && !rest.compare_exchange_weak(jetzt, jetzt - 1)) {
  }
  return jetzt == 0;
}

long zahlAus(const char* name) {
  const char* wert = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread
  return wert == nullptr ? -1 : std::strtol(wert, nullptr, 10);
}

bool nachSchreiben() {
  const char* wert = std::getenv("MANGEL_SPEICHER");  // NOLINT(concurrency-mt-unsafe)
  return wert != nullptr && std::strcmp(wert, "schreiben") == 0;
}

bool speicherVersagt() {
  if (!imProgramm.load()) {
    return false;
  }
  if (geschrieben.load()) {
    return true;
  }
  if (verbraucht(speicherRest)) {
    errno = ENOMEM;
    return true;
  }
  return false;
}

void merkeSchreiben(int datei) {
  if (datei == STDOUT_FILENO && imProgramm.load() && nachSchreiben()) {
    geschrieben.store(true);
  }
}

}  // namespace

extern "C" {

void* malloc(std::size_t groesse) { return speicherVersagt() ? nullptr : __libc_malloc(groesse); }

void* calloc(std::size_t anzahl, std::size_t groesse) {
  return speicherVersagt() ? nullptr : __libc_calloc(anzahl, groesse);
}

void* realloc(void* alt, std::size_t groesse) {
  return speicherVersagt() ? nullptr : __libc_realloc(alt, groesse);
}

void* aligned_alloc(std::size_t ausrichtung, std::size_t groesse) {
  return speicherVersagt() ? nullptr : __libc_memalign(ausrichtung, groesse);
}

int posix_memalign(void** ziel, std::size_t ausrichtung, std::size_t groesse) {
  if (speicherVersagt()) {
    return ENOMEM;
  }
  *ziel = __libc_memalign(ausrichtung, groesse);
  return *ziel == nullptr ? ENOMEM : 0;
}

int getopt_long(int argc, char* const argv[], const char* kurz, const option* lang, int* index) {
  using Echt = int (*)(int, char* const[], const char*, const option*, int*);
  static const auto echt = reinterpret_cast<Echt>(dlsym(RTLD_NEXT, "getopt_long"));
  if (!imProgramm.load()) {
    speicherRest.store(nachSchreiben() ? -1 : zahlAus("MANGEL_SPEICHER"));
    faedenRest.store(zahlAus("MANGEL_FAEDEN"));
    unterbrechungenRest.store(zahlAus("MANGEL_UNTERBROCHEN"));
    lesenBis.store(zahlAus("MANGEL_LESEN"));
    imProgramm.store(true);
  }
  return echt(argc, argv, kurz, lang, index);
}

int pthread_create(pthread_t* faden, const pthread_attr_t* art, void* (*lauf)(void*),
                   void* argument) {
  using Echt = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto echt = reinterpret_cast<Echt>(dlsym(RTLD_NEXT, "pthread_create"));
  if (verbraucht(faedenRest)) {
    return EAGAIN;
  }
  return echt(faden, art, lauf, argument);
}

// open with O_CREAT takes a mode; the program opens to read only, so none is passed on.
int open(const char* pfad, int art, ...) {
  using Echt = int (*)(const char*, int, ...);
  static const auto echt = reinterpret_cast<Echt>(dlsym(RTLD_NEXT, "open"));
  if (imProgramm.load() && unterbrechungenRest.load() > 0) {
    unterbrechungenRest.fetch_sub(1);
    errno = EINTR;
    return -1;
  }
  return echt(pfad, art);
}

ssize_t write(int datei, const void* daten, std::size_t groesse) {
  merkeSchreiben(datei);
  return syscall(SYS_write, datei, daten, groesse);
}

int madvise(void* anfang, std::size_t laenge, int rat) {
  const char* wert = std::getenv("MANGEL_GROSSSEITEN");  // NOLINT(concurrency-mt-unsafe)
  if (rat == MADV_HUGEPAGE && wert != nullptr && std::strcmp(wert, "nein") == 0) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<int>(syscall(SYS_madvise, anfang, laenge, rat));
}

ssize_t pread(int datei, void* ziel, std::size_t anzahl, off_t stelle) {
  const long bis = lesenBis.load();
  if (imProgramm.load() && bis >= 0 && anzahl > static_cast<std::size_t>(bis)) {
    errno = EIO;
    return -1;
  }
  return syscall(SYS_pread64, datei, ziel, anzahl, stelle);
}

ssize_t pread64(int datei, void* ziel, std::size_t anzahl, off_t stelle) {
  return pread(datei, ziel, anzahl, stelle);
}

ssize_t writev(int datei, const iovec* teile, int anzahl) {
  merkeSchreiben(datei);
  return syscall(SYS_writev, datei, teile, anzahl);
}

}  // extern "C"

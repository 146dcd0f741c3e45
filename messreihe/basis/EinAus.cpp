#include "basis/EinAus.h"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace messreihe {

namespace {

constexpr std::size_t kHoechstensTeile = 8;

std::atomic<std::uint64_t> gelesen{
    0};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// The descriptor that stops this thread's reads, or -1.
thread_local int abbruch = -1;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Waits until datei or abbruch can be read: false, with ECANCELED, for abbruch.
bool warteAufEingabe(int datei) {
  std::array<pollfd, 2> warte{{{datei, POLLIN, 0}, {abbruch, POLLIN, 0}}};
  while (poll(warte.data(), warte.size(), -1) < 0) {
    if (errno != EINTR) {
      return true;  // the read says what is wrong
    }
  }
  if (warte[1].revents != 0) {
    errno = ECANCELED;
    return false;
  }
  return true;
}

// Whether a write to datei that has just failed may be tried again: a signal interrupted it, or
// the descriptor is non-blocking and full for now (a terminal or a pipe a shell left so), which
// poll waits out. errno is the failed write's.
bool schreibeNochmal(int datei) {
  if (errno == EINTR) {
    return true;
  }
  if (errno != EAGAIN && errno != EWOULDBLOCK) {
    return false;
  }
  pollfd warte{datei, POLLOUT, 0};
  return poll(&warte, 1, -1) >= 0 || errno == EINTR;
}

}  // namespace

int schreibeAlles(int datei, std::initializer_list<std::string_view> teile) {
  std::array<iovec, kHoechstensTeile> offen{};
  std::size_t anzahl = 0;
  for (const std::string_view teil : teile) {
    if (!teil.empty() && anzahl < offen.size()) {
      // writev only reads through the pointer; iovec is shared with readv, hence not const.
      offen[anzahl++] = {const_cast<char*>(teil.data()), teil.size()};
    }
  }
  iovec* naechster = offen.data();
  while (anzahl > 0) {
    const ssize_t n = writev(datei, naechster, static_cast<int>(anzahl));
    if (n < 0 && schreibeNochmal(datei)) {
      continue;
    }
    if (n <= 0) {
      return n < 0 ? errno : EIO;
    }
    auto geschrieben = static_cast<std::size_t>(n);
    while (anzahl > 0 && geschrieben >= naechster->iov_len) {
      geschrieben -= naechster->iov_len;
      ++naechster;
      --anzahl;
    }
    if (anzahl > 0) {
      naechster->iov_base = static_cast<char*>(naechster->iov_base) + geschrieben;
      naechster->iov_len -= geschrieben;
    }
  }
  return 0;
}

void brichLesenAbBei(int datei) { abbruch = datei; }

ssize_t liesEtwas(int datei, char* ziel, std::size_t groesse) {
  for (;;) {
    // poll passes over a descriptor that is none: its read fails at once instead.
    if (abbruch >= 0 && datei >= 0 && !warteAufEingabe(datei)) {
      return -1;
    }
    const ssize_t n = read(datei, ziel, groesse);
    if (n > 0) {
      gelesen.fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
    }
    if (n >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      return n;
    }
    if (errno != EINTR) {
      pollfd warte{datei, POLLIN, 0};
      if (poll(&warte, 1, -1) < 0 && errno != EINTR) {
        return -1;
      }
    }
  }
}

std::uint64_t gelesenBisher() { return gelesen.load(std::memory_order_relaxed); }

}  // namespace messreihe

#ifndef MESSREIHE_SCHREIBEN_H
#define MESSREIHE_SCHREIBEN_H

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace messreihe {

// Whether a write to datei that has just failed may be tried again: a signal interrupted it, or
// the descriptor is non-blocking and full for now (a terminal or a pipe a shell left so), which
// poll waits out. errno is the failed write's.
inline bool schreibeNochmal(int datei) {
  if (errno == EINTR) {
    return true;
  }
  if (errno != EAGAIN && errno != EWOULDBLOCK) {
    return false;
  }
  pollfd warte{datei, POLLOUT, 0};
  return poll(&warte, 1, -1) >= 0 || errno == EINTR;
}

// Writes all of text to datei; 0 when every byte went out, else the reason (errno, or EIO where
// a write took nothing).
inline int schreibeGanz(int datei, const char* text, std::size_t laenge) {
  while (laenge > 0) {
    const ssize_t geschrieben = write(datei, text, laenge);
    if (geschrieben < 0 && schreibeNochmal(datei)) {
      continue;
    }
    if (geschrieben <= 0) {
      return geschrieben < 0 ? errno : EIO;
    }
    text += geschrieben;
    laenge -= static_cast<std::size_t>(geschrieben);
  }
  return 0;
}

}  // namespace messreihe

#endif  // MESSREIHE_SCHREIBEN_H

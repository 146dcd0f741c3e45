#include "lesen/Zeilenenden.h"

#include <algorithm>
#include <cstring>

namespace messreihe {

// Changes text in place, and returns how much of it is ready; CRs or a Ctrl-Z at its end are held
// back, for the next byte to decide.
std::size_t Zeilenenden::wandle(char* text, std::size_t laenge) {
  char* schreib = text;
  const char* lesen = text;
  const char* const ende = text + laenge;
  while (lesen < ende) {
    const auto* cr =
        static_cast<const char*>(std::memchr(lesen, '\r', static_cast<std::size_t>(ende - lesen)));
    const char* const bis = cr == nullptr ? ende : cr;
    if (schreib != lesen) {
      std::memmove(schreib, lesen, static_cast<std::size_t>(bis - lesen));
    }
    schreib += bis - lesen;
    if (cr == nullptr) {
      break;
    }
    const char* lauf = cr;
    while (lauf < ende && *lauf == '\r') {
      ++lauf;
    }
    if (lauf == ende) {
      crs = static_cast<std::size_t>(lauf - cr);
      break;
    }
    if (*lauf == '\n') {
      *schreib++ = '\r';  // CR LF, however many CRs before it
    } else {
      schreib = std::fill_n(schreib, lauf - cr, '\n');
    }
    lesen = lauf;
  }
  if (crs == 0 && schreib > text && schreib[-1] == '\x1a') {
    sub = true;
    --schreib;
  }
  return static_cast<std::size_t>(schreib - text);
}

ssize_t Zeilenenden::gib(char* ziel, std::size_t anzahl) {
  const std::size_t n = std::min(anzahl, vorrat.size() - gegeben);
  std::copy_n(vorrat.data() + gegeben, n, ziel);
  gegeben += n;
  return static_cast<ssize_t>(n);
}

ssize_t Zeilenenden::lies(char* ziel, std::size_t anzahl) {
  if (anzahl == 0) {
    return 0;
  }
  for (;;) {
    if (gegeben < vorrat.size()) {
      return gib(ziel, anzahl);
    }
    if (amEnde) {
      return 0;
    }
    const ssize_t n = lese(ziel, anzahl);
    if (n < 0) {
      return n;
    }
    const bool gehalten = crs > 0 || sub;
    if (n == 0) {  // held CRs end lines of their own; a Ctrl-Z is left out
      amEnde = true;
      vorrat.assign(crs, '\n');
      gegeben = 0;
      crs = 0;
      continue;
    }
    if (!gehalten) {
      const std::size_t fertig = wandle(ziel, static_cast<std::size_t>(n));
      if (fertig > 0) {
        return static_cast<ssize_t>(fertig);
      }
      continue;  // all held: read on, 0 would be the end
    }
    // What was held comes first: rare, once in a block at most, so it may be copied.
    vorrat.assign(crs, '\r');
    vorrat.append(sub ? 1 : 0, '\x1a');
    vorrat.append(ziel, static_cast<std::size_t>(n));
    crs = 0;
    sub = false;
    vorrat.resize(wandle(vorrat.data(), vorrat.size()));
    gegeben = 0;
  }
}

}  // namespace messreihe

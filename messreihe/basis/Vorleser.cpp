/*
 * Reads a source ahead into a ring of blocks on a thread, and hands the blocks to the caller in
 * order. gefuellt counts blocks filled and freigegeben blocks given back; both only grow, and
 * their remainder by the ring's size is the place in it. naechster lends a block until its next
 * call, while lies copies out of the lent one. Without a thread, the same calls read the source
 * directly into the first block.
 */
#include "basis/Vorleser.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "basis/EinAus.h"

namespace messreihe {

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a size and a count
Vorleser::Vorleser(std::function<ssize_t(char*, std::size_t)> lesen, std::size_t groesse,
                   std::size_t anzahl, bool wartet)
    : quelle(std::move(lesen)),
      blockGroesse(groesse < 1 ? 1 : groesse),
      bloecke(anzahl < 2 ? 2 : anzahl) {
  // At least two blocks, so that one can be filled while the caller holds the other.
  for (Block& block : bloecke) {
    block.bytes.reset(new char[blockGroesse]);
  }
  // Without the pipe that could stop it, a source that may wait is read on the caller's thread.
  if (wartet && pipe2(wecker.data(), O_CLOEXEC) != 0) {
    wecker = {-1, -1};
    return;
  }
  try {
    faden = std::thread([this] {
      brichLesenAbBei(wecker[0]);
      lauf();
    });
  } catch (const std::system_error&) {
    // Read on the caller's thread.
  }
}

Vorleser::~Vorleser() {
  {
    const std::lock_guard<std::mutex> sperre(mutex);
    halt = true;
  }
  // Two ways to wake the thread: this for one waiting for a place, the byte in the pipe for one
  // waiting in a read.
  platzFrei.notify_all();
  if (wecker[1] >= 0) {
    schreibeAlles(wecker[1], {std::string_view("\n", 1)});
  }
  if (faden.joinable()) {
    faden.join();
  }
  // Closed only after the join, as the thread was given the pipe's read end.
  for (const int ende : wecker) {
    if (ende >= 0) {
      close(ende);
    }
  }
}

// Fills a block as far as the source goes: a failure or the end after some bytes comes in
// danach, for the next block.
void Vorleser::fuelle(Block& block, Schluss& danach) {
  std::size_t voll = 0;
  block.fehler = 0;
  while (voll < blockGroesse) {
    const ssize_t n = quelle(block.bytes.get() + voll, blockGroesse - voll);
    if (n <= 0) {
      if (voll == 0) {
        block.n = n;
        block.fehler = errno;
        return;
      }
      danach.n = n;
      danach.fehler = errno;
      break;
    }
    voll += static_cast<std::size_t>(n);
  }
  block.n = static_cast<ssize_t>(voll);
}

void Vorleser::lauf() {
  Schluss danach;
  for (bool weiter = true; weiter;) {
    std::size_t stelle = 0;
    {
      std::unique_lock<std::mutex> sperre(mutex);
      // With two blocks, gefuellt 2 and freigegeben 0 the ring is full; once the caller gives one
      // back, block 2 goes to place 0.
      platzFrei.wait(sperre, [&] { return halt || gefuellt < freigegeben + bloecke.size(); });
      if (halt) {
        return;
      }
      stelle = gefuellt % bloecke.size();
    }
    // Filled without the mutex: the caller does not touch this place until gefuellt counts it.
    Block& block = bloecke[stelle];
    if (danach.n <= 0) {
      block.n = danach.n;
      block.fehler = danach.fehler;
    } else {
      fuelle(block, danach);
    }
    weiter = block.n > 0;
    {
      const std::lock_guard<std::mutex> sperre(mutex);
      ++gefuellt;
    }
    blockDa.notify_one();
  }
}

ssize_t Vorleser::naechster(const char*& daten) {
  // The end or failure is repeated from here, because the thread stops after delivering it and a
  // further wait would not return.
  if (schluss <= 0) {
    errno = schlussFehler;
    return schluss;
  }
  Block* block = nullptr;
  if (!faden.joinable()) {
    block = &bloecke.front();
    Schluss danach;
    fuelle(*block, danach);  // an end after bytes comes again with the next read
  } else {
    std::unique_lock<std::mutex> sperre(mutex);
    // The block lent by the last call is given back only now, so its bytes stay valid until this
    // point.
    if (haeltEinen) {
      ++freigegeben;
      platzFrei.notify_one();
    }
    blockDa.wait(sperre, [&] { return gefuellt > freigegeben; });
    haeltEinen = true;
    block = &bloecke[freigegeben % bloecke.size()];
  }
  daten = block->bytes.get();
  if (block->n <= 0) {
    schluss = block->n;
    schlussFehler = block->fehler;
    errno = block->fehler;
  }
  return block->n;
}

ssize_t Vorleser::lies(char* ziel, std::size_t anzahl) {
  // rest points into the lent block, so the next one is fetched only when it is used up. With 5
  // bytes left and 8 wanted, 5 are returned without waiting for more.
  while (restLaenge == 0) {
    const ssize_t n = naechster(rest);
    if (n <= 0) {
      return n;
    }
    restLaenge = static_cast<std::size_t>(n);
  }
  const std::size_t n = std::min(anzahl, restLaenge);
  std::copy_n(rest, n, ziel);
  rest += n;
  restLaenge -= n;
  return static_cast<ssize_t>(n);
}

}  // namespace messreihe

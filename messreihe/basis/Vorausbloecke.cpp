#include "basis/Vorausbloecke.h"

#include <algorithm>
#include <new>
#include <utility>

namespace messreihe {

std::unique_ptr<double[]> Vorausbloecke::nimm(std::size_t danach) {
  std::unique_ptr<double[]> block;
  {
    std::unique_lock<std::mutex> sperre(mutex);
    erlaubt = danach;
    // A block on its way is waited for: made here as well, it would be one too many.
    fertig.wait(sperre, [this] { return !bereit.empty() || !inArbeit; });
    if (!bereit.empty()) {
      block = std::move(bereit.front());
      bereit.erase(bereit.begin());
      wunsch.notify_one();
      return block;
    }
    ++anzahl;
  }
  block = frisch();
  // Started with the first block taken, as the one before it was made here: a run that needs
  // no more than one holds no helper.
  if (!gestartet && helferschar != nullptr) {
    gestartet = true;
    lauf.emplace(
        *helferschar, [this] { fertige(); }, [this] { halteAn(); });
  }
  return block;
}

void Vorausbloecke::halteAn() {
  std::vector<std::unique_ptr<double[]>> weg;  // as made, without memory of its own
  {
    const std::lock_guard<std::mutex> sperre(mutex);
    ende = true;
    weg.swap(bereit);
  }
  wunsch.notify_all();
}

std::size_t Vorausbloecke::gemacht() {
  const std::lock_guard<std::mutex> sperre(mutex);
  return anzahl;
}

// Every 4 KiB written once, the smallest page: each fresh page is then had.
std::unique_ptr<double[]> Vorausbloecke::frisch() const {
  constexpr std::size_t kSeite = 4096 / sizeof(double);
  std::unique_ptr<double[]> block(new double[werteJeBlock]);
  for (std::size_t i = 0; i < werteJeBlock; i += kSeite) {
    block[i] = 0.0;
  }
  return block;
}

// The helper: a block whenever fewer are ready than may be, until halteAn or the memory ends.
void Vorausbloecke::fertige() {
  std::unique_lock<std::mutex> sperre(mutex);
  for (;;) {
    wunsch.wait(sperre, [this] { return ende || bereit.size() < std::min(hoechstens, erlaubt); });
    if (ende) {
      return;
    }
    inArbeit = true;
    ++anzahl;
    sperre.unlock();
    std::unique_ptr<double[]> block;
    try {
      block = frisch();
    } catch (const std::bad_alloc&) {
      // The caller makes its blocks itself, and hears of it there if memory is short.
    }
    sperre.lock();
    inArbeit = false;
    fertig.notify_all();
    if (!block) {
      --anzahl;
      return;
    }
    if (ende) {
      return;  // let go with block
    }
    bereit.push_back(std::move(block));
  }
}

}  // namespace messreihe

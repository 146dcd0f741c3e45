#include "basis/Helfer.h"

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace messreihe {

unsigned nutzbareProzessoren() {
  cpu_set_t erlaubt;
  CPU_ZERO(&erlaubt);
  if (sched_getaffinity(0, sizeof erlaubt, &erlaubt) == 0 && CPU_COUNT(&erlaubt) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&erlaubt));
  }
  return std::max(1U, std::thread::hardware_concurrency());
}

Helferschar::Helferschar(std::size_t anzahl, Fadenstart start)
    : hoechstens(anzahl), starte(std::move(start)) {
  faeden.reserve(hoechstens);  // so that a started thread always finds its place
}

Helferschar::~Helferschar() {
  {
    const std::lock_guard<std::mutex> sperre(mutex);
    ende = true;
  }
  auftragDa.notify_all();
  for (std::thread& faden : faeden) {
    faden.join();
  }
}

bool Helferschar::uebernimm(std::function<void()> auftrag) {
  const std::lock_guard<std::mutex> sperre(mutex);
  if (untaetig > auftraege.size()) {
    auftraege.push_back(std::move(auftrag));
    auftragDa.notify_one();
    return true;
  }
  if (faeden.size() >= hoechstens) {
    return false;
  }
  // The new thread takes the mutex only once this returns, to look for a further task.
  faeden.push_back(starte([this, erster = std::move(auftrag)] {
    erster();
    arbeite();
  }));
  return true;
}

std::size_t Helferschar::gestartet() {
  const std::lock_guard<std::mutex> sperre(mutex);
  return faeden.size();
}

void Helferschar::arbeite() {
  std::unique_lock<std::mutex> sperre(mutex);
  for (;;) {
    ++untaetig;
    auftragDa.wait(sperre, [&] { return ende || !auftraege.empty(); });
    --untaetig;
    if (auftraege.empty()) {
      return;  // ende, with nothing left to do
    }
    const std::function<void()> auftrag = std::move(auftraege.front());
    auftraege.pop_front();
    sperre.unlock();
    auftrag();
    sperre.lock();
  }
}

Nebenlauf::Nebenlauf(Helferschar& schar, std::function<void()> auftrag,
                     std::function<void()> anhalten)
    : halteAn(std::move(anhalten)) {
  try {
    gestartet = schar.uebernimm([this, lauf = std::move(auftrag)] {
      lauf();
      const std::lock_guard<std::mutex> sperre(mutex);
      fertig = true;
      beendet.notify_all();  // under the mutex: this may end as soon as it is free
    });
  } catch (const std::system_error&) {
    // No thread to be had: the task does not run.
  }
}

Nebenlauf::~Nebenlauf() {
  if (gestartet) {
    halteAn();
    std::unique_lock<std::mutex> sperre(mutex);
    beendet.wait(sperre, [this] { return fertig; });
  }
}

}  // namespace messreihe

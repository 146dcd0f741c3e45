#ifndef MESSREIHE_BERICHT_VORLAUF_H
#define MESSREIHE_BERICHT_VORLAUF_H

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "basis/Helfer.h"

namespace messreihe {

// Faults in the fresh pages of a store on helpers, a little ahead of the thread that writes
// it in order. The kernel zeroing the pages of the series' store was most of what the adding
// of a long series waited for, on the one thread that adds; on helpers it runs beside the
// reading. Faulting a page in leaves its bytes as they are, so a helper may run behind or
// ahead of the writer, and even over a store given back: it only costs time. Where the kernel
// cannot (MADV_POPULATE_WRITE is Linux 5.14's), the writer faults its pages itself, as before.
// A fresh page costs far more at times (a virtual machine's host handing memory out anew, the
// kernel compacting for a huge page) than a writer copying into it; one helper then fell behind
// and the writer waited for faults of its own, so up to kFaeden helpers each take the next piece.
class Vorlauf {
 public:
  static constexpr std::size_t kVoraus = std::size_t{32} << 20U;  // ahead of the writer at most
  static constexpr std::size_t kAb = std::size_t{8} << 20U;       // smaller stores are not worth it
  static constexpr std::size_t kFaeden = 3;                       // helpers at most

  explicit Vorlauf(Helferschar& schar) : helfer(schar) {}
  Vorlauf(const Vorlauf&) = delete;
  Vorlauf& operator=(const Vorlauf&) = delete;
  ~Vorlauf();  // stops the helper, and waits for it

  // Where the writer stands: the store from anfang to ende is written up to bisher, and is
  // written on from there.
  struct Stand {
    const char* anfang = nullptr;
    const char* bisher = nullptr;
    const char* ende = nullptr;
  };
  void melde(const Stand& stand);

 private:
  void lauf();

  Helferschar& helfer;
  std::mutex mutex;
  std::condition_variable arbeitDa;
  // All guarded by mutex: the store, what is written and what a helper has taken to fault in.
  const char* anfang = nullptr;
  const char* geschrieben = nullptr;
  const char* vorbereitet = nullptr;
  const char* ziel = nullptr;  // faulted in up to here, once the helper gets there
  bool halt = false;
  bool gestartet = false;  // on the writer's thread only
  std::vector<std::unique_ptr<Nebenlauf>> nebenlaeufe;
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_VORLAUF_H

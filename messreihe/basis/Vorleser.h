#ifndef MESSREIHE_BASIS_VORLESER_H
#define MESSREIHE_BASIS_VORLESER_H

#include <sys/types.h>

#include <array>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace messreihe {

// Reads a source ahead on a thread of its own, a block at a time, while the blocks before are
// taken: a decompression then runs beside the parsing of its bytes, as it would in a process of
// its own behind a pipe. The source's bytes come in their order; its end or its failure after
// them, a failure with the errno it left. Where no thread can be had, the source is read on the
// caller's thread, block by block.
class Vorleser {
 public:
  // lesen reads the source as read(2) does; it is called on the thread only while this lives.
  // wartet: the source reads a pipe or a terminal through liesEtwas, which may wait for ever;
  // its reads on the thread are then stopped (brichLesenAbBei) when this goes, so that a
  // refusal of the input does not wait for its writer.
  explicit Vorleser(std::function<ssize_t(char*, std::size_t)> lesen,
                    std::size_t groesse = std::size_t{1} << 20U, std::size_t anzahl = 4,
                    bool wartet = false);
  Vorleser(const Vorleser&) = delete;
  Vorleser& operator=(const Vorleser&) = delete;
  ~Vorleser();  // stops the thread, and waits for it

  // The next block, in daten until the next call: its size, 0 at the source's end, -1 at its
  // failure.
  ssize_t naechster(const char*& daten);
  // As read(2), from the blocks.
  ssize_t lies(char* ziel, std::size_t anzahl);

 private:
  struct Block {
    // Left uninitialised: a short source touches only the pages it fills, however many blocks
    // are read ahead.
    std::unique_ptr<char[]> bytes;
    ssize_t n = 0;
    int fehler = 0;
  };
  // An end (0) or a failure (-1) after the bytes of a block, for the next.
  struct Schluss {
    ssize_t n = 1;
    int fehler = 0;
  };

  void fuelle(Block& block, Schluss& danach);
  void lauf();

  std::function<ssize_t(char*, std::size_t)> quelle;
  std::size_t blockGroesse;
  std::vector<Block> bloecke;
  std::mutex mutex;
  std::condition_variable platzFrei;
  std::condition_variable blockDa;
  std::size_t gefuellt = 0;     // blocks handed over; guarded by mutex
  std::size_t freigegeben = 0;  // blocks the caller is done with; guarded by mutex
  bool halt = false;            // guarded by mutex
  bool haeltEinen = false;      // the caller has a block
  ssize_t schluss = 1;          // the end (0) or the failure (-1) the caller has had
  int schlussFehler = 0;
  const char* rest = nullptr;  // of the block lies takes from
  std::size_t restLaenge = 0;
  std::array<int, 2> wecker{-1, -1};  // a pipe whose byte stops the thread's reads
  std::thread faden;
};

}  // namespace messreihe

#endif  // MESSREIHE_BASIS_VORLESER_H

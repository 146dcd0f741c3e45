#ifndef MESSREIHE_BASIS_EINAUS_H
#define MESSREIHE_BASIS_EINAUS_H

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace messreihe {

// The one write of the program: the parts (eight at most) one after the other, in one writev
// as far as the system takes them, going on after a signal, after a part written only in part,
// and after a non-blocking descriptor was full for now (poll waits it out). 0 when every byte
// went out, else the errno (EIO for a write that took nothing).
int schreibeAlles(int datei, std::initializer_list<std::string_view> teile);

// The one read of the program: as read(2), but goes on after a signal, and waits for the data
// of an input opened non-blocking (a shell may hand one on as standard input).
ssize_t liesEtwas(int datei, char* ziel, std::size_t groesse);

// From now on, on the calling thread, liesEtwas waits for its input and for datei together, and
// fails with ECANCELED once datei can be read: so a thread that reads ahead is stopped while it
// waits for a pipe. -1 for none.
void brichLesenAbBei(int datei);

// The bytes liesEtwas has read in all, on any thread: the inputs as they lie, before any
// decompression. For the progress line; one relaxed addition a read costs nothing measurable.
std::uint64_t gelesenBisher();

}  // namespace messreihe

#endif  // MESSREIHE_BASIS_EINAUS_H

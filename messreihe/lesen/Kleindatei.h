#ifndef MESSREIHE_LESEN_KLEINDATEI_H
#define MESSREIHE_LESEN_KLEINDATEI_H

#include <cstddef>
#include <string>

namespace messreihe {

// Whether a file starts as a compressed stream or a zip archive does: its text may be many
// pieces, however few its bytes. A look at its first bytes with pread(2), so that they are not
// counted as read; a file that cannot be opened is left to the reading, which says why.
bool istGepackt(const std::string& name);

// A plain file that is one piece at most, also as its text: not standard input, not empty, no
// more than blockGroesse bytes, and not compressed.
bool istKlein(const std::string& name, std::size_t blockGroesse);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_KLEINDATEI_H

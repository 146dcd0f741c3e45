#include "mappe/Zipquelle.h"

// Without libzip every zip goes to libarchive. Compiled always, as every file is (clang-tidy
// sees them all), and empty where libzip is built in (ZipquelleLibzip.cpp).
#ifndef MESSREIHE_LIBZIP

namespace messreihe {

std::unique_ptr<Zipquelle> libzipQuelle(int /*datei*/, Zipbibliothek /*bibliothek*/) {
  return nullptr;
}

}  // namespace messreihe

#endif

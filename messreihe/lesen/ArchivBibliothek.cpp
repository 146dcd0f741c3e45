/*
 * Opens the shared library on the first call of bibliothek() and looks its functions up by name,
 * into one table that later callers share.
 */
#include "lesen/ArchivBibliothek.h"

#ifdef MESSREIHE_LIBARCHIVE

#include <dlfcn.h>

namespace messreihe {

namespace {

template <typename Funktion>
bool lade(void* bibliothek, const char* name, Funktion& funktion) {
  // The type comes from the field passed in: dlsym knows no signatures, so a name paired with the
  // wrong field would still compile.
  funktion = reinterpret_cast<Funktion>(dlsym(bibliothek, name));
  return funktion != nullptr;
}

}  // namespace

const Bibliothek& bibliothek() {
  // Initialised once, also when several threads come first; a failed load is kept and not tried
  // again.
  static const Bibliothek geladen = [] {
    Bibliothek b;
    void* so = dlopen(MESSREIHE_LIBARCHIVE_SO, RTLD_NOW | RTLD_LOCAL);
    // The chain stops at the first missing symbol and leaves the later pointers null, so geladen
    // must be tested before a call.
    b.geladen = so != nullptr && lade(so, "archive_read_new", b.read_new) &&
                lade(so, "archive_read_free", b.read_free) &&
                lade(so, "archive_read_support_format_tar", b.format_tar) &&
                lade(so, "archive_read_support_format_zip", b.format_zip) &&
                lade(so, "archive_read_open", b.read_open) &&
                lade(so, "archive_read_next_header", b.next_header) &&
                lade(so, "archive_read_data_block", b.read_data_block) &&
                lade(so, "archive_error_string", b.error_string) &&
                lade(so, "archive_set_error", b.set_error) &&
                lade(so, "archive_entry_pathname", b.pathname) &&
                lade(so, "archive_entry_filetype", b.filetype) &&
                lade(so, "archive_entry_is_encrypted", b.is_encrypted);
    return b;
  }();
  return geladen;
}

}  // namespace messreihe

#endif

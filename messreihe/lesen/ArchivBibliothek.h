#ifndef MESSREIHE_LESEN_ARCHIVBIBLIOTHEK_H
#define MESSREIHE_LESEN_ARCHIVBIBLIOTHEK_H

#ifdef MESSREIHE_LIBARCHIVE

#include <archive.h>
#include <archive_entry.h>

namespace messreihe {

// libarchive, for tar and zip archives of a table (a workbook's zip is read by mappe/Zipteile,
// with the library linked statically). It is opened with dlopen when an archive comes, not
// linked: it brings libxml2 and ICU with it, tens of megabytes to map, which a run on plain
// tables under a tight memory limit (ulimit -v) must not pay for.
struct Bibliothek {
  decltype(&archive_read_new) read_new = nullptr;
  decltype(&archive_read_free) read_free = nullptr;
  decltype(&archive_read_support_format_tar) format_tar = nullptr;
  decltype(&archive_read_support_format_zip) format_zip = nullptr;
  decltype(&archive_read_open) read_open = nullptr;
  decltype(&archive_read_next_header) next_header = nullptr;
  decltype(&archive_read_data_block) read_data_block = nullptr;
  decltype(&archive_error_string) error_string = nullptr;
  decltype(&archive_set_error) set_error = nullptr;
  decltype(&archive_entry_pathname) pathname = nullptr;
  decltype(&archive_entry_filetype) filetype = nullptr;
  decltype(&archive_entry_is_encrypted) is_encrypted = nullptr;
  bool geladen = false;
};

// libarchive's functions, loaded at the first call; geladen is false where it cannot be.
const Bibliothek& bibliothek();

}  // namespace messreihe

#endif  // MESSREIHE_LIBARCHIVE

#endif  // MESSREIHE_LESEN_ARCHIVBIBLIOTHEK_H

#ifndef MESSREIHE_LESEN_ARCHIVART_H
#define MESSREIHE_LESEN_ARCHIVART_H

#include <string>
#include <string_view>

namespace messreihe {

enum class Archivart { tar, zip };

// Whether the first bytes of an input are those of a zip archive, or (decompressed) of a tar
// archive ("ustar" in its first header).
bool istZip(std::string_view anfang);
bool istTar(std::string_view anfang);

// What a refusal of an archive that holds other than one table says, "" for a table's entry:
// the first entry's name decides what the archive is (a workbook's, a Numbers document's).
// Looked at for each entry as its header comes, before any data of the archive is read.
std::string fremderEintrag(std::string_view name);

// "tar-Archiv", "ZIP-Archiv"; how one entry is read into a pipe ("NAME" for none), for hints;
// a name between German quotes, shown as Meldung shows text.
std::string archivName(Archivart art);
std::string auspacken(Archivart art, std::string_view eintrag);
std::string zitiert(std::string_view text);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ARCHIVART_H

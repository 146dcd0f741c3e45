/*
 * Tells tar and zip input by the first bytes and builds the German phrases used in messages about
 * archives; nothing here reads an input or keeps state.
 */
#include "lesen/ArchivArt.h"

#include "basis/Meldung.h"

namespace messreihe {

std::string zitiert(std::string_view text) { return "„" + sichtbar(text) + "“"; }

std::string auspacken(Archivart art, std::string_view eintrag) {
  const std::string wen = eintrag.empty() ? "NAME" : sichtbar(eintrag);
  return std::string(art == Archivart::tar ? "tar -xOf ARCHIV " : "unzip -p ARCHIV ") + wen +
         " | messreihe …";
}

std::string archivName(Archivart art) {
  return art == Archivart::tar ? "tar-Archiv" : "ZIP-Archiv";
}

bool istZip(std::string_view anfang) {
  // An entry's header, or the end of an archive without entries.
  return anfang.rfind("PK\x03\x04", 0) == 0 || anfang.rfind("PK\x05\x06", 0) == 0;
}

bool istTar(std::string_view anfang) {
  // The mark sits at offset 257, so 257 + 5 = 262 bytes are needed; a shorter beginning is
  // answered first, as substr throws when it starts past the end.
  return anfang.size() >= 262 && anfang.substr(257, 5) == "ustar";
}

std::string fremderEintrag(std::string_view name) {
  if (name == "[Content_Types].xml") {
    return "eine Excel-Arbeitsmappe (xlsx), keine Tabelle (als CSV speichern)";
  }
  if (name == "mimetype") {
    return "ein OpenDocument (ods), keine Tabelle (als CSV speichern)";
  }
  // The prefix has six characters, so size() - 4 cannot wrap: "Index/a.iwa" has 11, and substr(7)
  // gives ".iwa".
  if (name.rfind("Index/", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".iwa") {
    return "ein Numbers-Dokument, keine Tabelle (in Numbers: Exportieren > CSV)";
  }
  return "";
}

}  // namespace messreihe

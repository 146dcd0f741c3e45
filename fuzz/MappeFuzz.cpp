// libFuzzer target for the workbooks messreihe reads (xlsx, ods, xls, and what only looks like
// one). The first byte chooses how the rest is read: bit 0 the decimal comma, bit 1 a header,
// bits 2-3 the columns (none, the first, the second and third, or "Wert" by name with a
// header), bit 4 gaps skipped, bit 5 the second sheet. The rest goes through leseEingaben as a
// file, as messreihe reads it. Beyond "no crash, no sanitizer report, no endless loop" the
// answer (each column's values, or the message) must be the same for any block size of the
// reader of tables, and with its pieces parsed on helpers; and a Mappe must give the same text
// in reads of one byte as in reads of 64 KiB, and with an xlsx's sheet parsed in pieces of 16
// bytes on helpers.

#include <basis/Helfer.h>
#include <basis/Meldung.h>
#include <lesen/Eingabe.h>
#include <mappe/Mappe.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Bloecke.h"
#include "Lesequelle.h"

namespace {

int alsDatei(std::string_view inhalt) {
  const int datei = memfd_create("mappe", MFD_CLOEXEC);
  if (datei < 0 ||
      write(datei, inhalt.data(), inhalt.size()) != static_cast<ssize_t>(inhalt.size())) {
    std::abort();
  }
  return datei;
}

// What leseEingaben makes of the input: the message, then each column's values, as bits.
std::string lies(std::string_view inhalt, const messreihe::Lesart& lesart, std::size_t block,
                 messreihe::Helferschar* helfer = nullptr) {
  const int datei = alsDatei(inhalt);
  messreihe::Werteablage sammler;
  std::string antwort =
      messreihe::leseEingaben({"/proc/self/fd/" + std::to_string(datei)}, lesart,
                              {block, helfer != nullptr ? std::size_t{3} : 0, helfer}, sammler);
  close(datei);
  for (const std::vector<double>& spalte : sammler.werte) {
    antwort += '|';
    for (const double wert : spalte) {
      antwort += std::to_string(bits(wert)) + ',';
    }
  }
  return antwort;
}

// The text of the workbook's sheet read in reads of the given size, or its message; an xlsx's
// sheet parsed as hilfe says.
std::string mappenText(std::string_view inhalt, messreihe::Mappenart art, const std::string& blatt,
                       std::size_t groesse, const messreihe::Mappenhilfe& hilfe = {}) {
  const int datei = alsDatei(inhalt);
  lseek(datei, 0, SEEK_SET);
  messreihe::Mappe mappe(art, datei, "", blatt, false, hilfe);
  const Gelesen gelesen = liesZuEnde(mappe, groesse);
  close(datei);
  return gelesen.abgelehnt ? gelesen.text + "FEHLER: " + gelesen.fehler : gelesen.text;
}

[[noreturn]] void zeige(const char* was, std::string_view eingabe) {
  std::fprintf(stderr, "%s, input: \"%s\"\n", was, messreihe::sichtbar(eingabe).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) {
    return 0;
  }
  const unsigned wahl = daten[0];
  const std::string_view eingabe(reinterpret_cast<const char*>(daten) + 1, groesse - 1);
  messreihe::Lesart lesart;
  lesart.dezimalkomma = (wahl & 1U) != 0;
  lesart.kopf = (wahl & 2U) != 0;
  lesart.trennung = messreihe::Trennung::ausDatei();
  switch ((wahl >> 2U) & 3U) {
    case 1:
      lesart.spalten = {{1, ""}};
      break;
    case 2:
      lesart.spalten = {{2, ""}, {3, ""}};
      break;
    case 3:
      lesart.spalten = {{lesart.kopf ? 0U : 5U, lesart.kopf ? "Wert" : ""}};
      break;
    default:
      break;
  }
  lesart.luecken = (wahl & 16U) != 0;
  lesart.blatt = (wahl & 32U) != 0 ? "2" : "";

  const std::string ganz = lies(eingabe, lesart, eingabe.size() + 1);
  if (lies(eingabe, lesart, 7) != ganz) {
    zeige("the answer depends on the block size", eingabe);
  }
  static messreihe::Helferschar helfer(3);
  if (lies(eingabe, lesart, 7, &helfer) != ganz) {
    zeige("the answer read on helpers differs", eingabe);
  }
  const messreihe::Mappenart art = messreihe::erkenneMappe(eingabe, true);
  if (art == messreihe::Mappenart::Keine) {
    return 0;
  }
  const std::string text = mappenText(eingabe, art, lesart.blatt, std::size_t{1} << 16U);
  if (mappenText(eingabe, art, lesart.blatt, 1) != text) {
    zeige("the sheet's text depends on the size of the reads", eingabe);
  }
  // A sheet cut into pieces of a few bytes, parsed on helpers, is the sheet read in one.
  if (mappenText(eingabe, art, lesart.blatt, std::size_t{1} << 16U, {&helfer, 3, 16}) != text) {
    zeige("the sheet's text read in pieces differs", eingabe);
  }
  return 0;
}

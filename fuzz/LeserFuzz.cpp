// libFuzzer target for the reader of messreihe. The first byte chooses how the rest is read:
// bit 0 the decimal comma, the other bits the block size (1 to 128 bytes), so that every split
// point of a value, a comment or a CRLF gets tried. Beyond "no crash, no sanitizer report" it
// checks two properties and aborts, showing the input, when one fails:
//  - the answer (the values, or the refusal with its line and what it shows) is the same for
//    the input read in small blocks as for the input read whole;
//  - every value accepted is, to the bit, what strtod gives for its token in the C locale
//    (with ',' for '.' under the decimal comma, '-' for U+2212), the tokens cut out here
//    independently.
// Then the whole input goes through leseEingaben as a file, as messreihe reads it (a byte order
// mark, a header, pieces of whole lines, lines longer than a block). A second byte with its top
// bit set asks for records: bits 0-1 the separator (blanks, then ';', ',', tab), bit 2
// gaps skipped, bit 3 a header, bits 4-5 the first column and bit 6 a second one (with a header,
// bits 3-6 all set select "a,b", one name or a list as the header decides). The answer
// (the values of each column, or the message) must again be the same for any block size, and
// with the pieces parsed on helpers, also where quoted fields hold line ends, and read on from
// each place the reading tells (Fortsetzung.h), as a short report's second pass does. A third
// byte from 0xf8 on (no byte of UTF-8 text) asks for more: bit 0 the separator found on the
// first line, bit 1 the markers -999 and NaN of a missing reading, bit 2 thousands grouped (by
// the no-break spaces too), with bit 1 by ' instead of the default; the byte after it the
// header's line (low four bits, 0 for the first with content) and the first record's (high four
// bits, 0 for none); a byte after that from 0xf8 on places comments: bit 0
// declares '#' (--kommentar), bit 1 '%' instead, bit 2 makes '#' the separator. Without a header
// or a separator to find, the answer must also be the one of a plain sequential reading of the
// same rules: the line ends made LF and comment lines blanked out line by line as written here,
// then one record reader over the whole input, which gives it with the short way through plain
// lines as without, under a header as long as the first line, too.
// For records of plain ASCII without quotes, comments and CR, a plain reading of the rules
// counts the records, the gaps of each column (a record with fewer fields than its header names
// counts in every column, else an empty or missing field) and finds the first short record:
// accepted, each column's values and skipped values must add up to the records, and the skipped
// ones to its gaps (at least, where markers are skipped too); without gaps skipped, a short
// record must be refused, at its line or before.
// Last, the file's bytes compressed in memory in each compression messreihe reads (gzip, xz,
// bzip2, zstd, lz4) must give the answer of the bytes themselves, unless they are compressed
// or an archive already. Raw compressed bytes, damaged or cut off (the seeds start so), go
// through the file's reading as they are, which must not crash; those that start as gzip must
// give the same text and the same end or refusal through ISA-L's decoder as through zlib's.
// The file's line ends are Zeilenenden's: the answer must also be that for the input with them
// made LF here, one byte after the other (a CR alone, or CRs before a LF, a final Ctrl-Z).

#include <basis/Helfer.h>
#include <basis/Meldung.h>
#include <lesen/Archiv.h>
#include <lesen/Eingabe.h>
#include <lesen/Gruppen.h>
#include <lesen/Kopf.h>
#include <lesen/Werteleser.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Alsdatei.h"
#include "Bloecke.h"
#include "Fortsetzung.h"
#include "Gzipzwei.h"
#include "Packer.h"
#include "SchlichteRegeln.h"
#include "SchlichteSaetze.h"
#include "Wahlbytes.h"

namespace {

using fuzz::alsDatei;
using fuzz::gleich;
using fuzz::zeige;

// Checks the file's answer against the plain reading, where it applies.
void vergleicheMitModell(std::string_view datei, const messreihe::Lesart& lesart,
                         const std::string& meldung, const messreihe::Werteschub& werte,
                         const messreihe::Fehlende& fehlend) {
  const schlicht::Modell modell = schlicht::liesSchlicht(datei, lesart);
  if (!modell.gilt) {
    return;
  }
  if (meldung.empty()) {
    for (std::size_t k = 0; k < lesart.spalten.size(); ++k) {
      const std::size_t uebersprungen = k < fehlend.size() ? fehlend[k] : 0;
      const std::size_t anzahl = (k < werte.size() ? werte[k].size() : 0) + uebersprungen;
      if (anzahl != modell.saetze) {
        zeige("values and skipped values do not add up to the records", datei, 0, false);
      }
      if (lesart.fehlwerte.leer() ? uebersprungen != modell.luecken[k]
                                  : uebersprungen < modell.luecken[k]) {
        zeige("the skipped values are not the gaps", datei, 0, false);
      }
    }
  }
  if (!lesart.luecken && modell.ersterKurzer != 0 &&
      (meldung.empty() || schlicht::zeileDerMeldung(meldung) > modell.ersterKurzer)) {
    zeige("a record with fewer fields than its header is not refused", datei, 0, false);
  }
}

// Compressed, an archive or a workbook: read otherwise than as the bytes stand.
bool nichtAlsBytes(std::string_view datei) {
  messreihe::Kompression art{};
  return messreihe::erkenneKompression(datei, art) || messreihe::istZip(datei) ||
         messreihe::istTar(datei) || datei.rfind("7z\xbc\xaf", 0) == 0 ||
         datei.rfind("Rar!", 0) == 0 || datei.rfind("\xd0\xcf\x11\xe0", 0) == 0;
}

// The short way through plain lines reads them as the walk over their fields does: without a
// header, and under one as long as the first line, whose field counts are then looked at.
bool abgekuerztWieGegangen(std::string_view text, messreihe::Satzart art,
                           messreihe::Spaltenwahl wahl) {
  for (int kopf = 0; kopf < 2; ++kopf) {
    const Ergebnis kurz = liesSaetzeInBloecken(text, text.size() + 1, art, wahl);
    art.abkuerzen = false;
    if (!(liesSaetzeInBloecken(text, text.size() + 1, art, wahl) == kurz)) {
      return false;
    }
    art.abkuerzen = true;
    const std::string_view erste = text.substr(0, text.find('\n'));
    wahl.kopfFelder =
        1 + static_cast<std::size_t>(std::count(erste.begin(), erste.end(), art.trennung.zeichen));
    wahl.kopfBenannt = wahl.kopfFelder;
  }
  return true;
}

// Whether the file's answer is the plain sequential reading's: the same values, and a refusal
// on the same line. Only for what the reading here models: no header, a separator given, and no
// byte order mark, compression or archive to look at first.
bool wieSequentiell(std::string_view datei, const messreihe::Lesart& lesart,
                    const std::string& meldung, const messreihe::Werteschub& werte) {
  if (lesart.spalten.empty() || lesart.kopf || lesart.trennung.zuFinden() ||
      (!datei.empty() && std::strchr("\xef\xff\xfe", datei[0]) != nullptr) ||
      nichtAlsBytes(datei)) {
    return true;
  }
  messreihe::Satzart art{lesart.trennung, lesart.dezimalzeichen(), lesart.luecken,
                         &lesart.fehlwerte, lesart.tausenderzeichen()};
  const std::string text = fuzz::ohneKommentare(datei, lesart);
  const Ergebnis ergebnis =
      liesSaetzeInBloecken(text, text.size() + 1, art, messreihe::ohneKopf(lesart.spalten));
  if (!abgekuerztWieGegangen(text, art, messreihe::ohneKopf(lesart.spalten))) {
    return false;
  }
  std::vector<double> flach;
  for (const std::vector<double>& spalte : werte) {
    flach.insert(flach.end(), spalte.begin(), spalte.end());
  }
  if (flach.size() != ergebnis.werte.size() ||
      !std::equal(flach.begin(), flach.end(), ergebnis.werte.begin(),
                  [](double a, double b) { return bits(a) == bits(b); })) {
    return false;
  }
  if (ergebnis.angenommen) {
    return meldung.empty();
  }
  const std::size_t stelle = meldung.find(':');
  const std::string zeile = ":" + std::to_string(ergebnis.zeile) + ":";
  return stelle != std::string::npos && meldung.compare(stelle, zeile.size(), zeile) == 0;
}

// Each compression of the file's bytes, read as a file in blocks, gives what the bytes gave,
// unless they are compressed or an archive themselves, which are read otherwise than their
// bytes.
void pruefeGepackt(std::string_view datei, const messreihe::Lesart& lesart, std::size_t block,
                   const std::string& meldung, const messreihe::Werteschub& werte) {
  if (nichtAlsBytes(datei)) {
    return;
  }
  for (const messreihe::Kompression art : fuzz::kAlleKompressionen) {
    const std::string gepackt = fuzz::packe(art, datei);
    messreihe::Werteschub entpackt;
    if (alsDatei(gepackt, lesart, block, entpackt) != meldung || !gleich(werte, entpackt)) {
      std::fprintf(stderr, "compressed with %s:\n", messreihe::kompressionsName(art));
      zeige("the answer of the compressed file differs", datei, block, lesart.dezimalkomma);
    }
  }
}

// Grouped by a column, as independent of the blocks and the helpers: the same keys in the same
// order, each with the same values and values skipped, and the same message.
void pruefeGruppen(std::string_view datei, messreihe::Lesart lesart, std::size_t block,
                   messreihe::Helferschar& helfer) {
  lesart.gruppen = {{{lesart.spalten.front().nummer % 4 + 1, ""}, false}};
  messreihe::Werteschub werte[3];
  messreihe::Fehlende fehlend[3];
  std::vector<std::string> schluessel[3];
  std::string meldung[3];
  const std::size_t bloecke[3] = {datei.size() + 1, block, block};
  for (int k = 0; k < 3; ++k) {
    meldung[k] = alsDatei(datei, lesart, bloecke[k], werte[k], k == 2 ? &helfer : nullptr,
                          &fehlend[k], &schluessel[k]);
    fehlend[k].resize(werte[k].size());  // told as far as a batch's keys go
  }
  for (int k = 1; k < 3; ++k) {
    if (meldung[k] != meldung[0] || schluessel[k] != schluessel[0] || !gleich(werte[k], werte[0]) ||
        fehlend[k] != fehlend[0]) {
      zeige("the groups depend on the block size or the helpers", datei, block, false);
    }
  }
}

// The whole input as a file, as messreihe reads it: the same answer for any block size, for its
// line ends made LF, and with the pieces parsed on helpers.
void pruefeAlsDatei(std::string_view eingabe, messreihe::Lesart lesart, std::size_t block) {
  const bool dezimalkomma = lesart.dezimalkomma;
  const std::string_view datei = fuzz::waehleSaetze(eingabe, lesart);
  messreihe::Werteschub werteGanz;
  messreihe::Werteschub werteInBloecken;
  messreihe::Fehlende fehlend;
  const std::string meldungGanz =
      alsDatei(datei, lesart, datei.size() + 1, werteGanz, nullptr, &fehlend);
  vergleicheMitModell(datei, lesart, meldungGanz, werteGanz, fehlend);
  // The plain reading goes by the line ends as the reader makes them.
  const std::string lf = fuzz::mitLf(datei);
  if (!wieSequentiell(lf, lesart, meldungGanz, werteGanz)) {
    zeige("the answer differs from a plain sequential reading", eingabe, block, dezimalkomma);
  }
  if (alsDatei(datei, lesart, block, werteInBloecken) != meldungGanz ||
      !gleich(werteGanz, werteInBloecken)) {
    zeige("the answer read as a file depends on the block size", eingabe, block, dezimalkomma);
  }
  // Bytes that are text as they stand: not compressed, no archive or workbook, no UTF-16 with
  // its mark; and LF made text that is read as it stands, not ending in a second Ctrl-Z.
  const bool roh = !nichtAlsBytes(datei) && datei.rfind("\xff\xfe", 0) != 0 &&
                   datei.rfind("\xfe\xff", 0) != 0 && (lf.empty() || lf.back() != '\x1a');
  messreihe::Werteschub werteMitLf;
  if (roh &&
      (alsDatei(lf, lesart, block, werteMitLf) != meldungGanz || !gleich(werteGanz, werteMitLf))) {
    zeige("the answer read as a file differs from its line ends made LF", eingabe, block,
          dezimalkomma);
  }
  // Pieces parsed side by side, put back in order: a file of more than four blocks.
  static messreihe::Helferschar helfer(3);
  messreihe::Werteschub werteParallel;
  if (alsDatei(datei, lesart, block, werteParallel, &helfer) != meldungGanz ||
      !gleich(werteGanz, werteParallel)) {
    zeige("the answer read on helpers differs", eingabe, block, dezimalkomma);
  }
  // The two passes of a short report read on behind the values they held: no groups there.
  if (!fuzz::fortsetzbar(datei, lesart, {block, 3, &helfer})) {
    zeige("the answer read on from a place differs", eingabe, block, dezimalkomma);
  }
  if (!lesart.spalten.empty()) {
    pruefeGruppen(datei, lesart, block, helfer);
  }
  pruefeGepackt(datei, lesart, block, meldungGanz, werteGanz);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) {
    return 0;
  }
  const bool dezimalkomma = (daten[0] & 1U) != 0;
  const std::size_t block = 1 + (daten[0] >> 1U);
  const std::string_view eingabe(reinterpret_cast<const char*>(daten) + 1, groesse - 1);

  const Ergebnis ganz = liesInBloecken(eingabe, eingabe.size() + 1, dezimalkomma);
  if (!(liesInBloecken(eingabe, block, dezimalkomma) == ganz)) {
    zeige("the answer depends on the block size", eingabe, block, dezimalkomma);
  }

  const std::vector<std::string> liste = fuzz::tokens(eingabe);
  // Accepted, every token is a value; refused, the values are those before the refused token.
  if (ganz.angenommen ? ganz.werte.size() != liste.size() : ganz.werte.size() >= liste.size()) {
    zeige("the reader's values do not match the input's tokens", eingabe, block, dezimalkomma);
  }
  for (std::size_t i = 0; i < ganz.werte.size(); ++i) {
    std::string token = liste[i];
    if (dezimalkomma) {
      for (char& zeichen : token) {
        zeichen = zeichen == ',' ? '.' : zeichen;
      }
    }
    for (std::size_t stelle = 0;
         (stelle = token.find("\xe2\x88\x92", stelle)) != std::string::npos;) {
      token.replace(stelle, 3, "-");
    }
    char* ende = nullptr;
    const double erwartet = std::strtod(token.c_str(), &ende);
    if (*ende != '\0' || bits(erwartet) != bits(ganz.werte[i])) {
      zeige("a value differs from strtod's", eingabe, block, dezimalkomma);
    }
  }

  if (!fuzz::gzipWieZlib(eingabe, block)) {
    zeige("ISA-L and zlib decompress the gzip bytes otherwise", eingabe, block, dezimalkomma);
  }
  messreihe::Lesart lesart;
  lesart.dezimalkomma = dezimalkomma;
  pruefeAlsDatei(eingabe, lesart, block);
  return 0;
}

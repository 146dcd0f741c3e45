// The reading of whole inputs: files read on several threads in pieces of whole lines, and put
// back in order, whatever the block size and whether helpers can be started.

#include <basis/Helfer.h>
#include <gtest/gtest.h>
#include <lesen/Eingabe.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Kind.h"

namespace {

struct Gelesen {
  std::vector<double> werte;
  std::string meldung;
};

// How an input is read: blocks of some size, parsed on some threads.
struct Lauf {
  std::size_t blockGroesse;
  std::size_t faeden;
};

std::string spur(const Lauf& art) {
  return std::to_string(art.blockGroesse) + " bytes a block, " + std::to_string(art.faeden) +
         " threads";
}

Gelesen liesDatei(const std::string& pfad, const messreihe::Abstimmung& abstimmung) {
  messreihe::Werteablage sammler(1);
  Gelesen gelesen;
  gelesen.meldung = messreihe::leseEingaben({pfad}, messreihe::Lesart{}, abstimmung, sammler);
  gelesen.werte = sammler.werte.front();
  return gelesen;
}

// Whole lines are read on several threads and put back together; a piece put back out of
// order, or a line count lost between pieces, shows here.
TEST(Eingabe, KeepsInputOrderAndLinesWhateverTheThreadsAndBlocks) {
  std::string text;
  std::vector<double> erwartet;
  for (int i = 0; i < 5000; ++i) {
    text += std::to_string(i) + (i % 7 == 0 ? " # comment\r\n" : (i % 3 == 0 ? ";" : "\n"));
    erwartet.push_back(i);
  }
  const Ordner ordner;
  const std::string datei = ordner.datei("werte.txt", (text + "x\n").c_str());
  const auto zeile = std::count(text.begin(), text.end(), '\n') + 1;
  const std::string meldung = datei + ':' + std::to_string(zeile) +
                              ": kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)";
  // Block sizes from one byte (every line longer than a block) to more than the whole input.
  const Lauf faelle[] = {{1, 1}, {1, 8}, {3, 2}, {64, 1}, {64, 8}, {1000, 2}, {100000, 8}};
  for (const Lauf& art : faelle) {
    SCOPED_TRACE(spur(art));
    messreihe::Helferschar helfer(art.faeden + 1);
    const Gelesen gelesen = liesDatei(datei, {art.blockGroesse, art.faeden, &helfer});
    EXPECT_EQ(gelesen.meldung, meldung);
    EXPECT_EQ(gelesen.werte, erwartet);
  }

  // The first start is the thread that reads the file, then come the helpers, one a piece. A
  // start that fails there, at the first, a middle or the last piece, or at none: the calling
  // thread reads, or parses what no helper takes, and the answer stays the same. (Threads once
  // went through std::async, whose fallback ran a moved-from piece: its values were lost.)
  constexpr std::size_t kBlock = 4096;
  const std::size_t stuecke = (text.size() + kBlock - 1) / kBlock;
  const std::size_t alle = stuecke + 1;
  for (const std::size_t scheitert :
       {std::size_t{1}, std::size_t{2}, alle / 2, alle, std::size_t{0}}) {
    SCOPED_TRACE("start " + std::to_string(scheitert) + " of " + std::to_string(stuecke) +
                 " fails");
    std::size_t starts = 0;
    messreihe::Helferschar helfer(stuecke + 11, [&](std::function<void()> lauf) {
      if (++starts == scheitert) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      }
      return std::thread(std::move(lauf));
    });
    const Gelesen gelesen = liesDatei(datei, {kBlock, stuecke + 10, &helfer});
    EXPECT_EQ(gelesen.meldung, meldung);
    EXPECT_EQ(gelesen.werte, erwartet);
    // After a helper fails no other is tried; the reader's failure leaves the helpers alone.
    EXPECT_EQ(starts, scheitert <= 1 ? alle : scheitert);
  }
}

// Records whose quoted fields hold line ends: a piece must end only at a line end outside
// quotes, or a record is cut in two and its line ends counted where they are not.
TEST(Eingabe, KeepsQuotedLineEndsInTheirRecordWhateverTheThreadsAndBlocks) {
  // A quote among the first bytes, which are read apart to look for a byte order mark.
  std::string text = "\"Nr\";\"Notiz\";\"Wert\"\r\n";
  std::vector<double> erwartet;
  std::size_t zeilen = 1;
  for (int i = 0; i < 3000; ++i) {
    const bool mehrzeilig = i % 10 == 0;
    text += std::to_string(i) + (mehrzeilig ? ";\"a;\r\n\"\"b\"\"\n\";" : ";\"x\";") + "\"" +
            std::to_string(i) + "\"\r\n";
    zeilen += mehrzeilig ? 3 : 1;
    erwartet.push_back(i);
  }
  text += "3000;\"zwei\nZeilen\";x\n";  // refused on the line the value is on
  const Ordner ordner;
  const std::string datei = ordner.datei("notizen.csv", text.c_str());
  const std::string meldung =
      datei + ':' + std::to_string(zeilen + 2) +
      ": Spalte 3 („Wert“): kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)";
  messreihe::Lesart lesart;
  lesart.spalten = {{0, "Wert"}};
  lesart.kopf = true;
  lesart.trennung = messreihe::Trennung::ausDatei();
  const Lauf faelle[] = {{1, 1}, {7, 2}, {64, 8}, {1000, 2}, {4096, 8}, {1000000, 8}};
  for (const Lauf& art : faelle) {
    SCOPED_TRACE(spur(art));
    messreihe::Helferschar helfer(art.faeden + 1);
    messreihe::Werteablage sammler(1);
    EXPECT_EQ(
        messreihe::leseEingaben({datei}, lesart, {art.blockGroesse, art.faeden, &helfer}, sammler),
        meldung);
    EXPECT_EQ(sammler.werte.front(), erwartet);
  }
}

// A header is looked at byte by byte as it is read: a stray quote in it is refused on its own
// line, before any record is parsed, and a quoted line end in it is kept, whatever the threads
// and blocks.
TEST(Eingabe, RefusesAHeadersStrayQuoteWhateverTheThreadsAndBlocks) {
  std::string records;
  std::vector<double> erwartet;
  for (int i = 0; i < 3000; ++i) {
    records += std::to_string(i) + ";\"x\";" + std::to_string(i) + "\r\n";
    erwartet.push_back(i);
  }
  const Ordner ordner;
  const std::string streuend =
      ordner.datei("rohre.csv", ("Nr;Rohr 12\" Stahl;Wert\r\n" + records).c_str());
  const std::string quotiert =
      ordner.datei("zeilen.csv", ("Nr;\"Rohr\r\n12\"\" Stahl\";Wert\r\n" + records).c_str());
  const std::string meldung =
      streuend +
      ":1: Kopfzeile: ein Anführungszeichen mitten in einem Feld ohne Anführungszeichen verbindet "
      "zwei Zeilen (ein Feld mit „\"“ gehört ganz in Anführungszeichen, „\"\"“ für eines darin)";
  messreihe::Lesart lesart;
  lesart.spalten = {{0, "Wert"}};
  lesart.kopf = true;
  lesart.trennung = messreihe::Trennung::ausDatei();
  const Lauf faelle[] = {{1, 1}, {5, 2}, {64, 8}, {4096, 8}, {1000000, 8}};
  for (const Lauf& art : faelle) {
    SCOPED_TRACE(spur(art));
    messreihe::Helferschar helfer(art.faeden + 1);
    messreihe::Werteablage abgelehnt(1);
    EXPECT_EQ(messreihe::leseEingaben({streuend}, lesart, {art.blockGroesse, art.faeden, &helfer},
                                      abgelehnt),
              meldung);
    EXPECT_TRUE(abgelehnt.werte.front().empty());
    messreihe::Werteablage gelesen(1);
    EXPECT_EQ(messreihe::leseEingaben({quotiert}, lesart, {art.blockGroesse, art.faeden, &helfer},
                                      gelesen),
              "");
    EXPECT_EQ(gelesen.werte.front(), erwartet);
  }
}

// Line ends as exporters write them: a CR alone, stray CRs before CR LF, a final Ctrl-Z. The
// cutter and the parsers see the same line ends, so values and line numbers do not depend on
// the threads and blocks; nor does the line that a header lacking a name points at, gathered
// while the pieces wait.
TEST(Eingabe, ReadsExportersLineEndsWhateverTheThreadsAndBlocks) {
  std::string text = "Titel\rNr;\"No\rtiz\";Wert\r";
  std::vector<double> erwartet;
  for (int i = 0; i < 3000; ++i) {
    const char* const ende = i % 7 == 0 ? "\r\r\n" : i % 7 == 1 ? "\r\n" : "\r";
    text += std::to_string(i) + ";\"a\rb\";\xe2\x88\x92" + std::to_string(i) + ende;
    erwartet.push_back(-i);
  }
  const Ordner ordner;
  const std::string gut = ordner.datei("mac.csv", (text + "\x1a").c_str());
  // A CR alone inside quotes is a line end in its field, as an editor shows it: the fault is on
  // line 1 + 2 + 2 * 3000 + 1, after the title, the header and the records of two lines each.
  const std::string falsch = ordner.datei("falsch.csv", (text + "3000;y;x\r\x1a").c_str());
  messreihe::Lesart lesart;
  lesart.spalten = {{0, "Wert"}};
  lesart.kopf = true;
  lesart.kopfZeile = 2;
  lesart.trennung = messreihe::Trennung::ausDatei();
  messreihe::Lesart ohneZeile = lesart;
  ohneZeile.kopfZeile = 0;
  const Lauf faelle[] = {{1, 1}, {7, 2}, {64, 8}, {4096, 8}, {1000000, 8}};
  for (const Lauf& art : faelle) {
    SCOPED_TRACE(spur(art));
    messreihe::Helferschar helfer(art.faeden + 1);
    const messreihe::Abstimmung abstimmung{art.blockGroesse, art.faeden, &helfer};
    messreihe::Werteablage gelesen(1);
    EXPECT_EQ(messreihe::leseEingaben({gut}, lesart, abstimmung, gelesen), "");
    EXPECT_EQ(gelesen.werte.front(), erwartet);
    messreihe::Werteablage abgelehnt(1);
    EXPECT_EQ(messreihe::leseEingaben({falsch}, lesart, abstimmung, abgelehnt),
              falsch +
                  ":6004: Spalte 3 („Wert“): kein Messwert: „x“ (fehlender Wert? Option "
                  "--fehlwert=x)");
    messreihe::Werteablage titel(1);
    EXPECT_EQ(messreihe::leseEingaben({gut}, ohneZeile, abstimmung, titel),
              gut +
                  ":1: keine Spalte „Wert“ in der Kopfzeile; sie hat „Titel“ (steht die "
                  "Kopfzeile in Zeile 2? Option --kopf=2)");
    EXPECT_TRUE(titel.werte.empty() || titel.werte.front().empty());
  }
}

// Comments with quotes in them, above the header or declared among the records, and records
// that begin with '#': the cutter and the parsers see the same lines, whatever the threads and
// blocks. Without --kommentar, the first note among the records is refused on its own line.
TEST(Eingabe, CutsAndReadsCommentsAlikeWhateverTheThreadsAndBlocks) {
  std::string mitRaute = "# Messung 1/2\" Rohr\n";  // above the header: a comment
  std::string mitProzent = "% Messung 1/2\" Rohr\n";
  std::vector<double> erwartet;
  std::size_t notizZeile = 0;  // the first note's line, counted in the text as written here
  mitRaute += "Nr;Notiz;Wert\n";
  mitProzent += "Nr;Notiz;Wert\n";
  for (int i = 0; i < 3000; ++i) {
    std::string satz = (i % 11 == 0 ? "#" : "") + std::to_string(i) + ";" +
                       (i % 13 == 0 ? "\"a\n% b\"" : "ok") + ";" + std::to_string(i) + "\n";
    if (i % 17 == 5) {
      if (notizZeile == 0) {
        notizZeile =
            static_cast<std::size_t>(std::count(mitRaute.begin(), mitRaute.end(), '\n')) + 1;
      }
      mitRaute += "# Pause 1/2\" Rohr\n";
      mitProzent += "  % Pause 1/2\" Rohr\n";
    }
    mitRaute += satz;
    mitProzent += satz;
    erwartet.push_back(i);
  }
  const Ordner ordner;
  const std::string raute = ordner.datei("raute.csv", mitRaute.c_str());
  const std::string prozent = ordner.datei("prozent.csv", mitProzent.c_str());
  messreihe::Lesart lesart;
  lesart.spalten = {{0, "Wert"}};
  lesart.kopf = true;
  lesart.trennung = messreihe::Trennung::ausDatei();
  messreihe::Lesart erklaert = lesart;
  erklaert.kommentar = '%';
  const std::string meldung =
      raute + ':' + std::to_string(notizZeile) +
      ": ein Anführungszeichen mitten in einem Feld ohne Anführungszeichen verbindet zwei Zeilen "
      "(ein Feld mit „\"“ gehört ganz in Anführungszeichen, „\"\"“ für eines darin); eine "
      "Kommentarzeile? Option --kommentar='#'";
  const Lauf faelle[] = {{1, 1}, {7, 2}, {64, 8}, {1000, 2}, {4096, 8}, {1000000, 8}};
  for (const Lauf& art : faelle) {
    SCOPED_TRACE(spur(art));
    messreihe::Helferschar helfer(art.faeden + 1);
    messreihe::Werteablage gelesen(1);
    EXPECT_EQ(messreihe::leseEingaben({prozent}, erklaert, {art.blockGroesse, art.faeden, &helfer},
                                      gelesen),
              "");
    EXPECT_EQ(gelesen.werte.front(), erwartet);
    messreihe::Werteablage abgelehnt(1);
    EXPECT_EQ(messreihe::leseEingaben({raute}, lesart, {art.blockGroesse, art.faeden, &helfer},
                                      abgelehnt),
              meldung);
  }
}

}  // namespace

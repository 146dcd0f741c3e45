// messreihe end to end on compressed files and archives as the usual tools write them: each
// made here with the tool (gzip, xz, bzip2, zstd, lz4, tar, zip), then read from the file and
// through a pipe. The figures are those of 1 to 1000, worked out by hand: mean 500.5, and the
// spread sqrt(sum of squared deviations) / n = sqrt(1000 * (1000^2 - 1) / 12) / 1000 =
// sqrt(83333250) / 1000 = 9.128705, six digits 9.12870.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Programm.h"

namespace {

const std::string kTausend =
    "AnzahlA=1000\nMittelwert der Messwerte: 500.5\nStreuung der Messwerte: 9.1287\n";

// Runs a shell command in the folder; the test stops where a tool fails.
void sh(const Ordner& ordner, const std::string& befehl) {
  const std::string ganz = "cd '" + ordner.pfad + "' && (" + befehl + ") >/dev/null 2>&1";
  ASSERT_EQ(std::system(ganz.c_str()), 0) << befehl;
}

// A file of the folder, and what messreihe -k makes of it: the report, or the refusal after
// the input's name ("" for none).
struct Erwartung {
  std::string datei;
  std::string ausgabe;
  std::string fehler;
};

// messreihe -k on the file, and on its bytes as standard input: the same answer, the name
// aside.
void pruefeDateiUndRohr(const Ordner& ordner, const Erwartung& erwartet) {
  SCOPED_TRACE(erwartet.datei);
  const std::string pfad = ordner.pfad + "/" + erwartet.datei;
  const bool abgelehnt = !erwartet.fehler.empty();
  const Lauf datei = laufe({"-k", pfad});
  EXPECT_EQ(datei.ausgabe, erwartet.ausgabe);
  EXPECT_EQ(datei.fehler, abgelehnt ? "messreihe: " + pfad + ": " + erwartet.fehler + "\n" : "");
  EXPECT_TRUE(endeteMit(datei, abgelehnt ? 1 : 0)) << "wait status " << datei.status;
  const Lauf rohr = laufe({"-k"}, dateiInhalt(pfad));
  EXPECT_EQ(rohr.ausgabe, erwartet.ausgabe);
  EXPECT_EQ(rohr.fehler, abgelehnt ? "messreihe: -: " + erwartet.fehler + "\n" : "");
  EXPECT_TRUE(endeteMit(rohr, abgelehnt ? 1 : 0)) << "wait status " << rohr.status;
}

TEST(Messreihe, ReadsEachCompressionWholeAndRefusesItDamaged) {
  const Ordner ordner;
  // n: the format's name, p: the tool that writes it to standard output. z: two streams one
  // after the other, as cat joins two files. k: the byte before the last changed, which is
  // the trailer of each (a size, a checksum, a footer's magic). h: the first half.
  const std::string mache =
      "seq 1 1000 | $p > w.$n && (seq 1 500 | $p; seq 501 1000 | $p) > z.$n && cp w.$n k.$n && "
      "s=$(stat -c %s w.$n) && printf '\\377' | dd of=k.$n bs=1 seek=$((s - 2)) conv=notrunc "
      "status=none && head -c $((s / 2)) w.$n > h.$n";
  const std::string werkzeuge[][2] = {
      {"gzip", "gzip -n -c"}, {"xz", "xz -c"},      {"bzip2", "bzip2 -c"},
      {"zstd", "zstd -q -c"}, {"lz4", "lz4 -q -c"},
  };
  for (const auto& [n, p] : werkzeuge) {
    std::string befehl = "n=" + n;
    befehl += " p='" + p + "' && ";
    sh(ordner, befehl + mache);
    pruefeDateiUndRohr(ordner, {"w." + n, kTausend, ""});
    pruefeDateiUndRohr(ordner, {"z." + n, kTausend, ""});
    pruefeDateiUndRohr(ordner, {"k." + n, "", "die " + n + "-Daten sind beschädigt"});
    pruefeDateiUndRohr(ordner, {"h." + n, "", "die " + n + "-Datei endet mitten im Strom"});
  }
}

TEST(Messreihe, ReadsTheOneTableOfAnArchiveAndRefusesTheRest) {
  const Ordner ordner;
  sh(ordner, "seq 1 1000 > w.txt && for d in a b c d e; do echo 1 > $d.txt; done");
  sh(ordner, "tar -cf eins.tar w.txt && tar -czf eins.tar.gz w.txt && tar -cJf eins.tar.xz w.txt");
  sh(ordner, "tar -czf viele.tar.gz a.txt b.txt c.txt d.txt e.txt");
  // A note before the table: refused for the two files, not for the note's words.
  sh(ordner,
     "echo 'Logger 7, Stundenwerte' > liesmich.txt && zip -q mitnotiz.zip liesmich.txt "
     "w.txt");
  sh(ordner, "mkdir d && cp w.txt d/ && tar -cf ordner.tar d && zip -q -r ordner.zip d");
  // An entry named ../w.txt: read, its name never taken as a path.
  sh(ordner, "mkdir u && cd u && tar -cPf ../flucht.tar ../w.txt");
  sh(ordner,
     "zip -q eins.zip w.txt && zip -q zwei.zip a.txt b.txt && seq 1 1000 | zip -q - - "
     "> strom.zip");
  sh(ordner, "zip -q -P geheim geheim.zip w.txt");
  // Forty megabytes of one value that deflate packs into some forty kilobytes.
  sh(ordner, "yes 0 | head -c 40000000 > null.txt && zip -q bombe.zip null.txt");
  sh(ordner, "mkdir Index && echo x > Index/Document.iwa && zip -q -r Tabelle.numbers Index");
  sh(ordner,
     "printf '7z\\274\\257\\047\\034\\000\\004' > a.7z && printf 'PK\\005\\006' > leer.zip"
     " && head -c 18 /dev/zero >> leer.zip");
  const Erwartung faelle[] = {
      {"eins.tar", kTausend, ""},
      {"eins.tar.gz", kTausend, ""},
      {"eins.tar.xz", kTausend, ""},
      {"ordner.tar", kTausend, ""},
      {"ordner.zip", kTausend, ""},
      {"flucht.tar", kTausend, ""},
      {"eins.zip", kTausend, ""},
      {"strom.zip", kTausend, ""},  // written to a pipe: its sizes after the data
      {"viele.tar.gz", "",
       "ein tar-Archiv mit 5 Dateien („a.txt“, „b.txt“, „c.txt“, „d.txt“, …); eine wählen: "
       "„tar -xOf ARCHIV a.txt | messreihe …“"},
      {"mitnotiz.zip", "",
       "ein ZIP-Archiv mit 2 Dateien („liesmich.txt“, „w.txt“); eine wählen: „unzip -p ARCHIV "
       "liesmich.txt | messreihe …“"},
      {"zwei.zip", "",
       "ein ZIP-Archiv mit 2 Dateien („a.txt“, „b.txt“); eine wählen: „unzip -p ARCHIV a.txt | "
       "messreihe …“"},
      {"geheim.zip", "",
       "„w.txt“ im ZIP-Archiv ist verschlüsselt („unzip -p ARCHIV w.txt | messreihe …“ fragt "
       "nach dem Kennwort)"},
      {"bombe.zip", "",
       "„null.txt“ im ZIP-Archiv wird beim Entpacken mehr als 200-mal so groß wie das Archiv "
       "(eine ZIP-Bombe?); wer ihm traut: „unzip -p ARCHIV null.txt | messreihe …“"},
      {"Tabelle.numbers", "",
       "ein Numbers-Dokument, keine Tabelle (in Numbers: Exportieren > CSV)"},
      {"a.7z", "",
       "ein 7z-Archiv; messreihe liest es nicht („7z e -so ARCHIV NAME | messreihe …“, Paket "
       "7zip)"},
      {"leer.zip", "", "ein ZIP-Archiv ohne Datei darin"},
  };
  for (const Erwartung& fall : faelle) {
    pruefeDateiUndRohr(ordner, fall);
  }
}

}  // namespace

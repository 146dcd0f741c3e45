// The run as a whole, in this process: the report on standard output, or one line on standard
// error and no report.

#include <gtest/gtest.h>
#include <kommando/Lauf.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Kind.h"

namespace {

// What the run writes to one of its descriptors, caught in a file of its own.
class Gefangen {
 public:
  explicit Gefangen(int ziel) : nummer(ziel), datei(memfd_create("gefangen", MFD_CLOEXEC)) {
    std::fflush(nullptr);  // what GoogleTest has written so far stays its own
    vorher = dup(nummer);
    dup2(datei, nummer);
  }
  Gefangen(const Gefangen&) = delete;
  Gefangen& operator=(const Gefangen&) = delete;
  ~Gefangen() {
    std::fflush(nullptr);
    dup2(vorher, nummer);
    close(vorher);
    close(datei);
  }
  [[nodiscard]] std::string text() const {
    std::string inhalt(1 << 16, '\0');
    const ssize_t n = pread(datei, inhalt.data(), inhalt.size(), 0);
    inhalt.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return inhalt;
  }

 private:
  int nummer;
  int datei;
  int vorher = -1;
};

TEST(Lauf, WritesTheReportOfEachColumn) {
  const Ordner ordner;
  messreihe::Optionen optionen;
  optionen.dateien = {ordner.datei("t.csv", "a;b\n1;10\n3;30\n")};
  optionen.lesart.kopf = true;
  optionen.lesart.trennung = messreihe::Trennung::ausDatei();  // as without --trenner
  optionen.lesart.spalten = {{2, ""}, {0, "a"}};
  optionen.bericht.kurz = true;
  const Gefangen aus(STDOUT_FILENO);
  EXPECT_EQ(messreihe::berichte(optionen), 0);
  EXPECT_EQ(aus.text(),
            "Spalte 2: b\nAnzahlA=2\nMittelwert der Messwerte: 20\nStreuung der Messwerte: "
            "7.07107\n\nSpalte 1: a\nAnzahlA=2\nMittelwert der Messwerte: 2\nStreuung der "
            "Messwerte: 0.707107\n");
}

TEST(Lauf, RefusesWithOneLineAndNoReport) {
  const Ordner ordner;
  messreihe::Optionen optionen;
  const std::string datei = ordner.datei("w.txt", "1 2\n3 x\n");
  optionen.dateien = {datei};
  const Gefangen aus(STDOUT_FILENO);
  const Gefangen fehler(STDERR_FILENO);
  EXPECT_EQ(messreihe::berichte(optionen), 1);
  EXPECT_EQ(aus.text(), "");
  EXPECT_EQ(fehler.text(), "messreihe: " + datei +
                               ":2: kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)\n");
}

TEST(Lauf, GivesTextOutOrSaysWhyNot) {
  {
    const Gefangen aus(STDOUT_FILENO);
    EXPECT_EQ(messreihe::gibAus("messreihe 1.2.0\n"), 0);
    EXPECT_EQ(aus.text(), "messreihe 1.2.0\n");
  }
  const Gefangen fehler(STDERR_FILENO);
  std::fflush(nullptr);
  const int gesichert = dup(STDOUT_FILENO);
  close(STDOUT_FILENO);
  EXPECT_EQ(messreihe::gibAus("x"), 1);
  dup2(gesichert, STDOUT_FILENO);
  close(gesichert);
  EXPECT_EQ(fehler.text().rfind("messreihe: Schreibfehler: ", 0), 0U);
}

}  // namespace

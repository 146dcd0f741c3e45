// The listing of the values: one line a value, numbered from 0, in order across the parts that
// helpers format.

#include <basis/Helfer.h>
#include <bericht/Liste.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace {

TEST(Liste, FormatsAPartOfTheValuesWithTheirNumbers) {
  const std::vector<double> werte = {0.5, 1.5, -3, 1234567};
  messreihe::Listenteil teil;
  teil.werte = werte.data();
  teil.von = 1;
  teil.bis = 4;
  messreihe::formatiere(teil, 6);
  EXPECT_EQ(std::string(teil.text.get(), teil.laenge),
            "WertA Nr.1: 1.5\nWertA Nr.2: -3\nWertA Nr.3: 1.23457e+06\n");
  messreihe::formatiere(teil, 7);
  EXPECT_EQ(std::string(teil.text.get(), teil.laenge),
            "WertA Nr.1: 1.5\nWertA Nr.2: -3\nWertA Nr.3: 1234567\n");
}

// The lines of a part from any line on: the numbers counted on from line to line pass from
// 9 to 10 and from 99 to 100 as written anew.
TEST(Liste, NumbersTheLinesOnFromWhereThePartStarts) {
  const std::vector<double> werte(1002, 2.5);
  struct Fall {
    std::int64_t von;
    std::int64_t bis;
    const char* text;
  };
  const Fall faelle[] = {
      {8, 11, "WertA Nr.8: 2.5\nWertA Nr.9: 2.5\nWertA Nr.10: 2.5\n"},
      {99, 101, "WertA Nr.99: 2.5\nWertA Nr.100: 2.5\n"},
      {998, 1001, "WertA Nr.998: 2.5\nWertA Nr.999: 2.5\nWertA Nr.1000: 2.5\n"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.von);
    messreihe::Listenteil teil;
    teil.werte = werte.data();
    teil.von = fall.von;
    teil.bis = fall.bis;
    messreihe::formatiere(teil, 6);
    EXPECT_EQ(std::string(teil.text.get(), teil.laenge), fall.text);
  }
}

// Text too large to be copied goes out with what was gathered before it, in one write, and
// what comes after follows it.
TEST(Ausgabe, WritesLargeTextAfterWhatWasGathered) {
  const int datei = memfd_create("ausgabe", MFD_CLOEXEC);
  ASSERT_GE(datei, 0);
  const std::string gross(messreihe::Ausgabe::kDirekt + 3, 'x');
  {
    messreihe::Ausgabe aus(datei);
    aus << "Kopf " << 3 << '\n';
    aus.schreibeDirekt(gross);
    aus.schreibeDirekt("klein\n");
    aus.schreibeDirekt(gross);
    aus << 2.5;
    EXPECT_TRUE(aus.schliesse());
  }
  std::string text(static_cast<std::size_t>(lseek(datei, 0, SEEK_END)), '\0');
  EXPECT_EQ(pread(datei, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
  close(datei);
  EXPECT_TRUE(text == "Kopf 3\n" + gross + "klein\n" + gross + "2.5");

  // A descriptor that cannot be written: the large text's write fails, and says why.
  int rohr[2] = {-1, -1};
  ASSERT_EQ(pipe(rohr), 0);
  messreihe::Ausgabe nurLesen(rohr[0]);
  nurLesen.schreibeDirekt(gross);
  EXPECT_FALSE(nurLesen.schliesse());
  EXPECT_EQ(nurLesen.fehler(), EBADF);
  close(rohr[0]);
  close(rohr[1]);
}

// The listings of reihen, each between "[k" and "]k", as written to a file by three helpers.
std::string geschrieben(std::deque<messreihe::Reihe>& reihen) {
  const int datei = memfd_create("liste", MFD_CLOEXEC);
  if (datei < 0) {
    return "no memfd";
  }
  messreihe::Helferschar schar(3);
  {
    messreihe::Liste liste(reihen, 3, 6, schar);
    messreihe::Ausgabe aus(datei);
    liste.schreibe(aus, {[&aus](std::size_t k) { aus << "[" << static_cast<int>(k) << "\n"; },
                         [&aus](std::size_t k) { aus << "]" << static_cast<int>(k) << "\n"; }});
    if (!aus.schliesse()) {
      close(datei);
      return "not written";
    }
  }
  std::string text(static_cast<std::size_t>(lseek(datei, 0, SEEK_END)), '\0');
  const ssize_t n = pread(datei, text.data(), text.size(), 0);
  close(datei);
  text.resize(static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  return text;
}

// A long series over several parts, one without values and a short one: each listing between
// what comes before and after its series, in order.
TEST(Liste, WritesEverySeriesInOrderAcrossManyParts) {
  const int anzahl = 3 * static_cast<int>(messreihe::Listenteil::kZeilen) + 5;
  std::deque<messreihe::Reihe> reihen(3);
  std::string erwartet = "[0\n";
  for (int i = 0; i < anzahl; ++i) {
    reihen[0].add(i);
    erwartet += "WertA Nr." + std::to_string(i) + ": " + std::to_string(i) + "\n";
  }
  reihen[2].add(0.25);
  erwartet += "]0\n[1\n]1\n[2\nWertA Nr.0: 0.25\n]2\n";
  const std::string gelesen = geschrieben(reihen);
  EXPECT_TRUE(gelesen == erwartet) << gelesen.size() << " bytes, not " << erwartet.size();
}

// More short series than a part holds, every seventh without values: each listing still comes
// whole in its frame, in order, where the parts are cut between series.
TEST(Liste, CutsManyShortSeriesIntoPartsInOrder) {
  constexpr std::size_t kReihen = 3 * messreihe::Listenteil::kAbschnitte + 11;
  std::deque<messreihe::Reihe> reihen(kReihen);
  std::string erwartet;
  for (std::size_t k = 0; k < kReihen; ++k) {
    erwartet += "[" + std::to_string(k) + "\n";
    const std::size_t anzahl = k % 7 == 0 ? 0 : k % 5 + 1;
    for (std::size_t i = 0; i < anzahl; ++i) {
      reihen[k].add(static_cast<double>(k) + 0.5);
      erwartet += "WertA Nr." + std::to_string(i) + ": " + std::to_string(k) + ".5\n";
    }
    erwartet += "]" + std::to_string(k) + "\n";
  }
  EXPECT_EQ(geschrieben(reihen), erwartet);
}

}  // namespace

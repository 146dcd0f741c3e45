// The listing of the values: one line a value, numbered from 0, in order across the parts that
// helpers format.

#include <basis/Helfer.h>
#include <bericht/Liste.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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

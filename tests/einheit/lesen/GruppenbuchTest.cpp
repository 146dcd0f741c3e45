// The run's keys, which the parsers look up while the sink adds to them: each key found is the
// group it was added as, whatever the thread and however far the adding has come.

#include <gtest/gtest.h>
#include <lesen/Gruppen.h>
#include <lesen/Gruppenbuch.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Keys that differ only in their length, in a byte past the seventh, or in a zero byte, and a
// key that is empty: each is its own.
TEST(Gruppenbuch, KeepsKeysThatDifferInLengthOrLateBytesApart) {
  using namespace std::string_literals;
  const std::vector<std::string> keys = {"",         "S",        "S\0"s,      "S\0\0"s,   "abcdefg",
                                         "abcdefgh", "abcdefgi", "abcdefghi", "abcdefgX", "\xff"s};
  messreihe::Gruppenbuch buch;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(buch.finde(keys[k], messreihe::hashwert(keys[k])), messreihe::Gruppenbuch::kKeine);
    buch.fuegeAn(keys[k], messreihe::hashwert(keys[k]));
  }
  EXPECT_EQ(buch.anzahl(), keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(buch.finde(keys[k], messreihe::hashwert(keys[k])), k);
  }
  // A hash that is not the key's finds nothing, and a key not added is not found by the hash of
  // one that was.
  EXPECT_EQ(buch.finde("S", messreihe::hashwert("T")), messreihe::Gruppenbuch::kKeine);
  EXPECT_EQ(buch.finde("abcdefgZ", messreihe::hashwert("abcdefgh")),
            messreihe::Gruppenbuch::kKeine);
}

// A parser's small table of short keys: keys that differ only in their length or a zero byte
// are told apart, and of many keys, more than it has places for, each is found as its own group
// or not at all, never as the group of another that took its place.
TEST(Gruppenbuch, ShortKeysFoundAsTheirOwnGroupOrNotAtAll) {
  using namespace std::string_literals;
  const std::vector<std::string> kurze = {"", "S", "S\0"s, "\0S"s, "S\0\0"s, "abcdefg", "\xff"s};
  messreihe::Kurzbuch kurzbuch;
  for (std::size_t k = 0; k < kurze.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NE(messreihe::kurzform(kurze[k]), messreihe::kLang);
    EXPECT_EQ(kurzbuch.finde(messreihe::kurzform(kurze[k])), messreihe::Kurzbuch::kKeine);
    kurzbuch.merke(messreihe::kurzform(kurze[k]), static_cast<std::uint32_t>(k));
  }
  for (std::size_t k = 0; k < kurze.size(); ++k) {
    SCOPED_TRACE(k);
    const std::uint32_t gruppe = kurzbuch.finde(messreihe::kurzform(kurze[k]));
    EXPECT_TRUE(gruppe == k || gruppe == messreihe::Kurzbuch::kKeine);
  }
  EXPECT_EQ(messreihe::kurzform("abcdefgh"), messreihe::kLang);
  // 3000 keys in 512 places: most are pushed out, some stay, none is another's.
  for (std::uint32_t k = 0; k < 3000; ++k) {
    kurzbuch.merke(messreihe::kurzform("S" + std::to_string(k)), k);
  }
  std::size_t gefunden = 0;
  for (std::uint32_t k = 0; k < 3000; ++k) {
    SCOPED_TRACE(k);
    const std::uint32_t gruppe = kurzbuch.finde(messreihe::kurzform("S" + std::to_string(k)));
    EXPECT_TRUE(gruppe == k || gruppe == messreihe::Kurzbuch::kKeine);
    gefunden += gruppe == k ? 1 : 0;
  }
  EXPECT_GT(gefunden, 100U);
}

// What one of the threads looking keys up counts: keys found as another group than they were
// added as, or not found though added before the search began; and keys found.
struct Suche {
  const messreihe::Gruppenbuch* buch;
  const std::vector<std::string>* keys;
  const std::atomic<std::size_t>* hinzugefuegt;
  std::size_t erster;
  std::size_t falsch = 0;
  std::size_t gefunden = 0;

  void einmal() {
    for (std::size_t k = erster; k < keys->size(); k += 7) {
      const std::size_t vorher = hinzugefuegt->load();
      const std::size_t g = buch->finde((*keys)[k], messreihe::hashwert((*keys)[k]));
      if (g == messreihe::Gruppenbuch::kKeine) {
        falsch += k < vorher ? 1 : 0;  // added before the search began: must be there
      } else {
        falsch += g != k ? 1 : 0;
        ++gefunden;
      }
    }
  }
  void operator()() {
    while (hinzugefuegt->load() < keys->size()) {
      einmal();
    }
    einmal();  // all added: each is found
  }
};

// Four threads look keys up while the book grows from none to 50000 keys, its places made anew
// many times: a key is either not found yet or found as the group it was added as.
TEST(Gruppenbuch, FindsEachKeyAsItsGroupWhileItGrows) {
  constexpr std::size_t kAnzahl = 50000;
  std::vector<std::string> keys;
  keys.reserve(kAnzahl);
  for (std::size_t k = 0; k < kAnzahl; ++k) {
    // Every third key longer than a word holds, so that both ways of comparing are taken.
    keys.push_back((k % 3 == 0 ? "Sensor-Nummer-" : "S") + std::to_string(k));
  }
  messreihe::Gruppenbuch buch;
  std::atomic<std::size_t> hinzugefuegt{0};
  std::vector<Suche> suchen;
  for (std::size_t t = 0; t < 4; ++t) {
    suchen.push_back({&buch, &keys, &hinzugefuegt, t});
  }
  std::vector<std::thread> faeden;
  faeden.reserve(suchen.size());
  for (Suche& suche : suchen) {
    faeden.emplace_back(std::ref(suche));
  }
  for (std::size_t k = 0; k < kAnzahl; ++k) {
    buch.fuegeAn(keys[k], messreihe::hashwert(keys[k]));
    hinzugefuegt.store(k + 1);
  }
  for (std::thread& faden : faeden) {
    faden.join();
  }
  for (const Suche& suche : suchen) {
    EXPECT_EQ(suche.falsch, 0U);
    EXPECT_GE(suche.gefunden, keys.size() / 7);  // the last round finds every one
  }
}

}  // namespace

// What a refused token looks like to the hint of its message: a word, a value with a unit, a
// unit alone.

#include <gtest/gtest.h>
#include <lesen/Ablehnungshinweis.h>

namespace {

TEST(Ablehnungshinweis, TellsWordsValuesWithUnitsAndUnitsApart) {
  struct Fall {
    const char* token;
    char dezimalzeichen;
    bool wort;
    bool mitEinheit;
    bool einheit;
  };
  const Fall faelle[] = {
      {"unavailable", '.', true, false, false},  // Home Assistant
      {"OL", '.', true, false, false},           // a multimeter's overload
      {"---", '.', true, false, false},
      {"\xe2\x88\x9e", '.', true, false, false},   // ∞
      {"-\xe2\x88\x9e", '.', true, false, false},  // -∞
      {"inf", '.', true, false, false},
      {"Sensor aus", '.', false, false, false},  // a blank: no token to name as it stands
      {"x1", '.', false, false, false},
      {"23,3 \xc2\xb0"
       "C",
       ',', false, true, false},  // 23,3 °C
      {"23,3\xc2\xa0\xc2\xb0"
       "C",
       ',', false, true, false},
      {"5V", '.', false, true, false},
      {"12 %", '.', false, true, false},
      {"1013 hPa", '.', false, true, false},
      {"1.2.3", '.', false, false, false},  // a digit after the stop: no unit
      {"1e", '.', false, false, false},     // no whole value before it
      {"Volt", '.', true, false, true},
      {"(V)", '.', true, false, true},
      {"[s]", '.', true, false, true},
      {"\xc2\xb0"
       "C",
       '.', true, false, true},
      {"()", '.', true, false, false},
      {"(1)", '.', false, false, false},
      {"warm", '.', true, false, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.token);
    EXPECT_EQ(messreihe::wieEinWort(fall.token), fall.wort);
    EXPECT_EQ(messreihe::mitEinheit(fall.token, fall.dezimalzeichen), fall.mitEinheit);
    EXPECT_EQ(messreihe::wieEineEinheit(fall.token), fall.einheit);
  }
}

}  // namespace

// Where the names of a header that lacks one are: under another character set, or on a later
// line.

#include <gtest/gtest.h>
#include <lesen/Kopfsuche.h>

#include <string>
#include <vector>

namespace {

constexpr messreihe::Trennung kFinden = messreihe::Trennung::ausDatei();

messreihe::Lesart mitNamen(const std::string& name) {
  messreihe::Lesart lesart;
  lesart.kopf = true;
  lesart.spalten = {{0, name}};
  return lesart;
}

TEST(Kopfsuche, NamesTheCharacterSetUnderWhichTheHeaderHasTheName) {
  struct Fall {
    const char* name;
    std::string roh;
    const char* gesucht;
    const char* satz;
  };
  // Höhe: ö is 0x94 in CP850, 0x9a in MacRoman; € is 0xa4 in ISO-8859-15 (0x80 in
  // Windows-1252); Zeit in UTF-16 without a byte order mark.
  const Fall faelle[] = {
      {"CP850", "Zeit;H\x94he\r", "H\xc3\xb6he", "CP850"},
      {"MacRoman", "Zeit;H\x9ahe", "H\xc3\xb6he", "MACINTOSH"},
      {"ISO-8859-15", "Zeit;Preis \xa4", "Preis \xe2\x82\xac", "ISO-8859-15"},
      {"UTF-16LE", std::string("Z\0e\0i\0t\0;\0W\0\r\0", 14), "W", "UTF-16LE"},
      {"UTF-16BE", std::string("\0Z\0e\0i\0t\0;\0W\0\r\0", 15), "W", "UTF-16BE"},
      {"plain UTF-8 is tried no further", "Zeit;Wert", "Hoehe", ""},
      {"under none of them", "Zeit;H\x94he", "Tiefe", ""},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(messreihe::zeichensatzMitNamen(fall.roh, mitNamen(fall.gesucht), kFinden), fall.satz);
  }
}

TEST(Kopfsuche, FindsTheLineThatHasTheNames) {
  // A logger's lines above its header: a title, the device, then the names with their own ';'.
  const std::vector<std::string> zeilen = {"Ger\xe4t: HOBO", "",
                                           "Nr;Zeit;Temp \xb0"
                                           "C\r",
                                           "1;12:00;20,5"};
  EXPECT_EQ(messreihe::zeileMitNamen(zeilen, mitNamen("Zeit"), kFinden), 3U);
  EXPECT_EQ(messreihe::zeileMitNamen(zeilen,
                                     mitNamen("Temp \xc2\xb0"
                                              "C"),
                                     kFinden),
            3U);
  EXPECT_EQ(messreihe::zeileMitNamen(zeilen, mitNamen("Druck"), kFinden), 0U);
  EXPECT_EQ(messreihe::zeileMitNamen({}, mitNamen("Zeit"), kFinden), 0U);
  // A quoted name that holds a line end: its line goes on into the next.
  EXPECT_EQ(messreihe::zeileMitNamen({"Titel", "Nr;\"No", "tiz\";Wert", "1;a;2"}, mitNamen("Wert"),
                                     kFinden),
            2U);
}

// Under rows of units and of how each value was taken (TOA5), the first line with a value in the
// column.
TEST(Kopfsuche, FindsWhereTheValuesBegin) {
  messreihe::Lesart lesart;
  lesart.trennung = messreihe::Trennung::mit(',');
  const std::vector<std::string> zeilen = {"\"TS\",\"Deg C\"\r", "\"\",\"Avg\"\r",
                                           "\"2026-12-22\",3.6\r"};
  EXPECT_EQ(messreihe::zeileMitWert(zeilen, lesart, lesart.trennung, 1), 3U);
  EXPECT_EQ(messreihe::zeileMitWert(zeilen, lesart, lesart.trennung, 0), 0U);
  EXPECT_EQ(messreihe::zeileMitWert(zeilen, lesart, lesart.trennung, 2), 0U);
}

}  // namespace

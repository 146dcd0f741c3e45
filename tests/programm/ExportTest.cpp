// messreihe end to end: files as the programs that make them write them, byte for byte, with the
// command a user would type. Expected figures worked by hand.

#include <gtest/gtest.h>

#include <string>

#include "Programm.h"

namespace {

const std::string m = "messreihe: -:";
// A header name with a blank must not shift the columns after it: ';' is the separator.
const std::string iso =
    "Zeit;Temperatur [\xc2\xb0"
    "C];Luftdruck [hPa];Luftfeuchte [%]\r\n"
    "2026-12-22T00:00;3,6;1011,6;71\r\n2026-12-22T01:00;3,8;1016,4;80\r\n"
    "2026-12-22T02:00;4,0;1020,4;82\r\n";
const char* const luftdruck =
    "AnzahlA=3\nMittelwert der Messwerte: 1016.13\nStreuung der Messwerte: 2.07703\n";
// The weather service's hourly product: padded fields, -999 for a missing reading.
const std::string wetter =
    "STATIONS_ID;MESS_DATUM;  QN_9;TT_TU;RF_TU;eor\r\n"
    "       3987;2026122200;    3;   5.0;  88.0;eor\r\n"
    "       3987;2026122201;    3;-999;-999;eor\r\n"
    "       3987;2026122202;    3;   5.2;  90.0;eor\r\n"
    "       3987;2026122203;    3;   5.3;  91.0;eor\r\n";
const char* const temperatur =
    "AnzahlA=3\nMittelwert der Messwerte: 5.16667\nStreuung der Messwerte: 0.0720082\n";
// A Campbell logger's TOA5 file: a line above the header, two of units below it.
const std::string toa5 =
    "\"TOA5\",\"CR1000\",\"CR1000\",\"12345\",\"CR1000.Std.32\",\"CPU:wetter.CR1\",\"4711\","
    "\"Stunde\"\r\n"
    "\"TIMESTAMP\",\"RECORD\",\"AirTC_Avg\",\"RH\"\r\n"
    "\"TS\",\"RN\",\"Deg C\",\"%\"\r\n"
    "\"\",\"\",\"Avg\",\"Smp\"\r\n"
    "\"2026-12-22 00:00:00\",0,3.6,71\r\n"
    "\"2026-12-22 01:00:00\",1,3.8,80\r\n"
    "\"2026-12-22 02:00:00\",2,4,82\r\n";
const char* const lufttemperatur =
    "AnzahlA=3\nMittelwert der Messwerte: 3.8\nStreuung der Messwerte: 0.0942809\n";
// A HOBO logger's export: a title line, names with commas.
const std::string hobo =
    "\"Plot Title: 20512345\"\n"
    "\"#\",\"Date Time, GMT+01:00\",\"Temp, \xc2\xb0"
    "C (LGR S/N: 20512345, SEN S/N: 20512345)\",\"RH, % (LGR S/N: 20512345, SEN S/N: "
    "20512345)\"\n"
    "1,12/22/26 12:00:00 AM,3.6,71\n2,12/22/26 01:00:00 AM,3.8,80\n"
    "3,12/22/26 02:00:00 AM,4.0,82\n";
// A multimeter's tab-separated export: five lines of metadata above the header.
const std::string multimeter =
    "Gerät:\tDMM 4020\r\nSeriennummer:\t0815\r\nDatum:\t22.12.2026\r\nFunktion:\tDCV\r\n"
    "Bereich:\t10 V\r\nNr.\tZeit\tWert\tEinheit\r\n1\t00:00:00\t3.6\tV\r\n"
    "2\t01:00:00\t3.8\tV\r\n3\t02:00:00\t4.0\tV\r\n";
// Excel's default CSV is Windows-1252: ° is one byte, \xb0.
const std::string excel1252 =
    "Zeit;Temperatur [\xb0"
    "C];Luftdruck [hPa]\r\n22.12.2026 00:00;3,6;1011,6\r\n22.12.2026 01:00;3,8;1016,4\r\n"
    "22.12.2026 02:00;4,0;1020,4\r\n";
// Excel's "Unicode-Text": UTF-16LE with a byte order mark, tabs between, CRLF.
const std::string unicodeText = [] {
  std::string text = "\xff\xfe";
  for (const char zeichen : std::string("Zeit\tTemperatur [\xb0"
                                        "C]\r\n1\t3,6\r\n2\t3,8\r\n3\t4,0\r\n")) {
    text += zeichen;
    text += '\0';
  }
  return text;
}();
// gzip -n of a German table of 5,0, 5,2 and 5,3.
const std::string gzip(
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x8b\x4a\xcd\x2c\xb1\x0e\x4f\x2d\x2a\xe1\xe5"
    "\x32\xb4\x36\xd5\x31\xe0\xe5\x32\x02\x52\x46\xbc\x5c\xc6\x40\xca\x98\x97\x0b\x00\x89"
    "\x47\x44\xa7\x20\x00\x00\x00",
    49);

// Spreadsheets' exports in their character sets, packed, with thousands and quoted decimal
// commas, and an empty row of a used range.
TEST(Messreihe, ReadsSpreadsheetExports) {
  const Fall faelle[] = {
      {"a header name with blanks", {"-d", "-K", "-k", "-s", "3"}, iso, luftdruck, "", 0},
      {"Excel's Windows-1252",
       {"-d", "-K", "-k", "-s", std::string("Temperatur [\xc2\xb0") + "C]", "-s", "3"},
       excel1252,
       "Spalte 2: Temperatur [\xc2\xb0"
       "C]\n" +
           std::string(lufttemperatur) + "\nSpalte 3: Luftdruck [hPa]\n" + luftdruck,
       "",
       0},
      {"Excel's CSV UTF-8",
       {"-d", "-K", "-k", "-s", "Luftdruck"},
       "\xef\xbb\xbf" + iso,
       luftdruck,
       "",
       0},
      {"Excel's Unicode-Text",
       {"-d", "-K", "-k", "-s", "Temperatur"},
       unicodeText,
       lufttemperatur,
       "",
       0},
      {"a named character set",
       {"--zeichensatz=CP1252", "-d", "-K", "-k", "-s", "Temperatur"},
       excel1252,
       lufttemperatur,
       "",
       0},
      {"a gzip file", {"-d", "-K", "-k", "-s", "Wert"}, gzip, temperatur, "", 0},
      {"a ZIP archive cut off in its first header",
       {"-K", "-s", "2"},
       std::string("PK\x03\x04\x14\x00\x00\x00", 8),
       "",
       "messreihe: -: das ZIP-Archiv ist beschädigt oder endet zu früh (Truncated ZIP file "
       "header); „unzip -p ARCHIV NAME | messreihe …“ liest, was davon zu lesen ist\n",
       1},
      {"a name as people type it",
       {"-d", "-K", "-k", "-s", "Luftdruck", "-s", "Temperatur"},
       iso,
       std::string("Spalte 3: Luftdruck [hPa]\n") + luftdruck +
           "\nSpalte 2: Temperatur [\xc2\xb0"
           "C]\n" +
           lufttemperatur,
       "",
       0},
      {"a header name with blanks, by name",
       {"-d", "-K", "-k", "-s", "Luftdruck [hPa]"},
       iso,
       luftdruck,
       "",
       0},
      {"thousands, German",
       {"-d", "--tausender", "-k", "-s", "2"},
       "a;1.011,6\nb;1.016,4\nc;1.020,4\n",
       luftdruck,
       "",
       0},
      {"thousands, English",
       {"--tausender", "-k"},
       "1,011.6\n1,016.4\n1,020.4\n",
       luftdruck,
       "",
       0},
      {"thousands in groups of three only",
       {"-d", "--tausender", "-s", "2"},
       "a;1.011,6\nb;10.16,4\n",
       "",
       m + "2: Spalte 2: kein Messwert: „10.16,4“ (Tausender falsch gruppiert? mit --tausender "
           "stehen zwischen zwei Trennzeichen und nach dem letzten genau drei Ziffern)\n",
       1},
      {"thousands without --tausender",
       {"-d", "-s", "2"},
       "a;1.011,6\n",
       "",
       m + "1: Spalte 2: kein Messwert: „1.011,6“ (Tausendertrennzeichen? Option --tausender)\n",
       1},
      // LibreOffice with ',' between fields quotes decimal commas.
      {"a comma table with quoted decimal commas",
       {"-d", "-t", ",", "-K", "-k", "-s", "2"},
       "Zeit,Wert\n1,\"5,0\"\n2,\"5,2\"\n3,\"5,3\"\n",
       temperatur,
       "",
       0},
      {"an empty used-range row and NaN cells",
       {"-K", "-k", "-s", "2", "--fehlwert=NaN", "--fehlwert=NA"},
       "t,x\n1,5.0\n,\n2,NAN\n3,5.2\n4,na\n5,5.3\n",
       temperatur,
       "",
       0},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// Loggers', instruments' and the weather service's files: lines above the header, names with
// commas, markers for missing readings, separators other than ';'.
TEST(Messreihe, ReadsLoggerAndWeatherServiceFiles) {
  const Fall faelle[] = {
      {"a TOA5 file", {"--kopf=2", "--ab=5", "-k", "-s", "AirTC_Avg"}, toa5, lufttemperatur, "", 0},
      {"a HOBO export, the name short",
       {"--kopf=2", "-k", "-s", "Temp"},
       hobo,
       lufttemperatur,
       "",
       0},
      {"a HOBO export, the name whole",
       {"--kopf=2", "-k", "-s",
        "Temp, \xc2\xb0"
        "C (LGR S/N: 20512345, SEN S/N: 20512345)"},
       hobo,
       lufttemperatur,
       "",
       0},
      {"an instrument's export with metadata lines",
       {"--kopf=6", "-k", "-s", "Wert"},
       multimeter,
       lufttemperatur,
       "",
       0},
      {"metadata lines skipped without a header",
       {"--ab=7", "-k", "-s", "3"},
       multimeter,
       lufttemperatur,
       "",
       0},
      {"the weather service's -999",
       {"-K", "-k", "-s", "TT_TU", "--fehlwert=-999"},
       wetter,
       temperatur,
       "",
       0},
      {"a marker matches by value, padded",
       {"-K", "-k", "-s", "4", "--fehlwert=-999.0"},
       wetter,
       temperatur,
       "",
       0},
      // Were blanks to split them, field 2 would be the time.
      {"tabs, a time with a blank in a field",
       {"-k", "-s", "2"},
       "Mo 00:00\t5.0\nMo 01:00\t5.2\nMo 02:00\t5.3\n",
       temperatur,
       "",
       0},
      {"a pipe", {"-k", "-s", "2"}, "a|5.0\nb|5.2\nc|5.3\n", temperatur, "", 0},
      {"a comma that is a decimal comma, not a separator",
       {"-d", "-k", "-s", "2"},
       "a 5,0\nb 5,2\nc 5,3\n",
       temperatur,
       "",
       0},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
  // Each input finds its own separator.
  const Ordner ordner;
  const std::string semikolon = ordner.datei("semikolon.csv", "t;x\n1;5.0\n");
  const std::string komma = ordner.datei("komma.csv", "t,x\n2,5.2\n3,5.3\n");
  pruefe({"a separator for each input",
          {"-K", "-k", "-s", "x", semikolon, komma},
          "",
          temperatur,
          "",
          0});
}

}  // namespace

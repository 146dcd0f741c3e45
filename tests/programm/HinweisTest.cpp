// messreihe end to end on exports as their programs write them: a refusal names the fix, and the
// fix it names reads the file.

#include <gtest/gtest.h>

#include <string>

#include "Programm.h"

namespace {

// Start of a message about standard input: the program's name, then "-" as the name of the input.
// A case appends the line number directly, as in m + "2: Spalte 2 ...". The refusal of a --kopf
// past the input's end concerns no line it could point at, so that case spells its text out.
const std::string m = "messreihe: -:";
// The short report for 5.0, 5.2 and 5.3, the values that each sample read through to the end
// holds. Their mean is 15.5 / 3 = 5.16667. The squared deviations add up to 0.0466667, and the
// spread is the root of that sum divided by the count: 0.216025 / 3 = 0.0720082. A sample whose
// values change no longer fits this text.
const char* const temperatur =
    "AnzahlA=3\nMittelwert der Messwerte: 5.16667\nStreuung der Messwerte: 0.0720082\n";

// LabVIEW's .lvm: two blocks of settings, the names on line 23, an empty comment in each row.
const std::string lvm =
    "LabVIEW Measurement\t\nWriter_Version\t2\nReader_Version\t2\nSeparator\tTab\n"
    "Decimal_Separator\t.\nMultiple_Headers\tNo\nX_Columns\tOne\nTime_Pref\tAbsolute\n"
    "Operator\tlab\nDate\t2026/12/22\nTime\t12:00:00\n***End_of_Header***\t\n\t\n"
    "Channels\t1\t\nSamples\t3\t\nDate\t2026/12/22\t\nTime\t12:00:00\t\nY_Unit_Label\tVolts\t\n"
    "X_Dimension\tTime\t\nX0\t0.0000000000000000E+0\t\nDelta_X\t1.000000\t\n"
    "***End_of_Header***\t\nX_Value\tUntitled\tComment\n0.000000\t5.0\t\n1.000000\t5.2\t\n"
    "2.000000\t5.3\t\n";
// A USB logger's export: five lines about the device, the names on line 6.
const std::string logger =
    "Logger: EL-USB-2\nSerie: 12345\nStart: 22.12.2026\nIntervall: 60 s\n\n"
    "Nr;Zeit;Temperatur\n1;12:00;5,0\n2;12:01;5,2\n3;12:02;5,3\n";
// A Rigol oscilloscope's CSV: a row of units under the names.
const std::string rigol = "X,CH1\r\nSecond,Volt\r\n-1.0e-03,5.0\r\n0.0e+00,5.2\r\n1.0e-03,5.3\r\n";
// A Campbell logger's TOA5: a row of units and one of how each value was taken.
const std::string toa5 =
    "\"TOA5\",\"CR1000\"\r\n\"TIMESTAMP\",\"RECORD\",\"AirTC_Avg\"\r\n\"TS\",\"RN\",\"Deg C\"\r\n"
    "\"\",\"\",\"Avg\"\r\n\"2026-12-22 00:00:00\",0,5.0\r\n\"2026-12-22 01:00:00\",1,5.2\r\n"
    "\"2026-12-22 02:00:00\",2,5.3\r\n";
// Home Assistant's history, a sensor gone for a while.
const std::string homeAssistant =
    "entity_id,state,last_changed\nsensor.t,5.0,2026-12-22T10:00:00Z\n"
    "sensor.t,unavailable,2026-12-22T10:05:00Z\nsensor.t,5.2,2026-12-22T10:10:00Z\n"
    "sensor.t,5.3,2026-12-22T10:15:00Z\n";
// Excel's cells formatted "0,0 °C", saved as they show.
const std::string formatiert =
    "Zeit;Temperatur\r\n12:00;5,0 \xc2\xb0"
    "C\r\n";
// A header in CP850 (ö 0x94), in MacRoman with a CR alone at each line's end (ö 0x9a), and in
// UTF-16 without a byte order mark.
const std::string cp850 = "Zeit;H\x94he\r\n1;5,0\r\n2;5,2\r\n3;5,3\r\n";
// The same table as cp850, but with no line feed in it: the refusal can list just the two header
// names only if a CR alone ends a line. Read without --zeichensatz, the byte 0x9a appears as š,
// which is the name the refusal has to quote.
const std::string macRoman = "Zeit;H\x9ahe\r1;5,0\r2;5,2\r3;5,3\r";
// The length is given because the text is full of zero bytes; without it the string would end
// after the first "Z". It is 11 characters of header with its line end and 5 of the record, two
// bytes each: 32. The literal is split before "1" and "5" because \0 followed by an octal digit
// would be read as one escape. The byte ";" still splits the header, so its zero high byte becomes
// the first byte of the second name, as the expected message shows.
const std::string utf16le(
    "Z\0e\0i\0t\0;\0W\0e\0r\0t\0\r\0\n\0"
    "1\0;\0"
    "5\0\r\0\n\0",
    32);
// The high byte comes first here, so the zero bytes that belong to "1" and "5" stand at the end of
// the literal before them. The last byte is the line feed itself, and the count is again 32. In
// the refusal each name ends with \x00: the high byte of the ";" or the CR that follows it.
const std::string utf16be(
    "\0Z\0e\0i\0t\0;\0W\0e\0r\0t\0\r\0\n\0"
    "1\0;\0"
    "5\0\r\0\n",
    32);

TEST(Messreihe, RefusesWithAHintThatNamesTheFix) {
  // The fields are the case's name, the arguments, the input, the expected output, the expected
  // error text and the exit status. A refusal of the input leaves the output empty and ends with
  // 1; the 2 in other tests stands for a wrong command line. Literals with "\xc2\xb0" are split
  // before the "C" because C is a hex digit and would be taken into the escape. Hints with no
  // exact fix to offer keep a placeholder, as in --kopf=ZEILE for the seven names, of which five
  // are listed and "2 weitere" counted.
  const Fall faelle[] = {
      {"a row of units under the header",
       {"-K", "-s", "CH1"},
       rigol,
       "",
       m + "2: Spalte 2 („CH1“): kein Messwert: „Volt“ (eine Zeile mit Einheiten? Option --ab=3)\n",
       1},
      {"... read from the line it names",
       {"-K", "--ab=3", "-k", "-s", "CH1"},
       rigol,
       temperatur,
       "",
       0},
      {"two rows under the header: the first line of values",
       {"--kopf=2", "-s", "AirTC_Avg"},
       toa5,
       "",
       m + "3: Spalte 3 („AirTC_Avg“): kein Messwert: „Deg C“ (eine Zeile mit Einheiten? Option "
           "--ab=5)\n",
       1},
      {"... read from the line it names",
       {"--kopf=2", "--ab=5", "-k", "-s", "AirTC_Avg"},
       toa5,
       temperatur,
       "",
       0},
      {"a units row in parentheses",
       {"-d", "-K", "-s", "Spannung"},
       "Zeit;Spannung\n(s);(V)\n0;5,0\n",
       "",
       m + "2: Spalte 2 („Spannung“): kein Messwert: „(V)“ (eine Zeile mit Einheiten? Option "
           "--ab=3)\n",
       1},
      {"a word where a value should be",
       {"-K", "-s", "state"},
       homeAssistant,
       "",
       m + "3: Spalte 2 („state“): kein Messwert: „unavailable“ (fehlender Wert? Option "
           "--fehlwert=unavailable)\n",
       1},
      {"... skipped as it names",
       {"-K", "--fehlwert=unavailable", "-k", "-s", "state"},
       homeAssistant,
       temperatur,
       "",
       0},
      {"a multimeter's overload",
       {},
       "5.0\nOL\n",
       "",
       m + "2: kein Messwert: „OL“ (fehlender Wert? Option --fehlwert=OL)\n",
       1},
      {"minus infinity",
       {"-s", "2"},
       "1;-\xe2\x88\x9e\n",
       "",
       m + "1: Spalte 2: kein Messwert: „-\xe2\x88\x9e“ (fehlender Wert? Option --fehlwert=-"
           "\xe2\x88\x9e)\n",
       1},
      {"unknown",
       {"-s", "2"},
       "1;5\n2;unknown\n",
       "",
       m + "2: Spalte 2: kein Messwert: „unknown“ (fehlender Wert? Option --fehlwert=unknown)\n",
       1},
      {"a unit in the cell",
       {"-d", "-K", "-s", "Temperatur"},
       formatiert,
       "",
       m + "2: Spalte 2 („Temperatur“): kein Messwert: „5,0 \xc2\xb0"
           "C“ (eine Einheit im Feld? "
           "die Tabelle ohne Zahlenformate speichern)\n",
       1},
      {"a name on line 23",
       {"-K", "-s", "Untitled"},
       lvm,
       "",
       m + "1: keine Spalte „Untitled“ in der Kopfzeile; sie hat „LabVIEW Measurement“, „“ "
           "(steht die Kopfzeile in Zeile 23? Option --kopf=23)\n",
       1},
      {"... read from the line it names",
       {"--kopf=23", "-k", "-s", "Untitled"},
       lvm,
       temperatur,
       "",
       0},
      {"a name on line 6",
       {"-d", "-K", "-s", "Temperatur"},
       logger,
       "",
       m + "1: keine Spalte „Temperatur“ in der Kopfzeile; sie hat „Logger:“, „EL-USB-2“ (steht "
           "die Kopfzeile in Zeile 6? Option --kopf=6)\n",
       1},
      {"... read from the line it names",
       {"-d", "--kopf=6", "-k", "-s", "Temperatur"},
       logger,
       temperatur,
       "",
       0},
      {"plain values under a title line",
       {"-d"},
       "Messreihe vom 22.12.2026\n5,0\n5,2\n5,3\n",
       "",
       m + "1: kein Messwert: „Messreihe“ (eine Titelzeile? Option --ab=2)\n",
       1},
      {"... read from the line it names",
       {"-d", "--ab=2", "-k"},
       "Messreihe vom 22.12.2026\n5,0\n5,2\n5,3\n",
       temperatur,
       "",
       0},
      {"--kopf past the input's end",
       {"--kopf=5", "-s", "Wert"},
       "Zeit;Wert\n1;2\n",
       "",
       "messreihe: -: keine Zeile 5 für die Kopfzeile: die Eingabe hat nur 2 Zeilen (Option "
       "--kopf=ZEILE)\n",
       1},
      {"a header in CP850",
       {"-d", "-K", "-s", "H\xc3\xb6he"},
       cp850,
       "",
       m + "1: keine Spalte „H\xc3\xb6he“ in der Kopfzeile; sie hat „Zeit“, „H\xe2\x80\x9dhe“ (ein "
           "anderer Zeichensatz? Option --zeichensatz=CP850)\n",
       1},
      {"... read in the set it names",
       {"-d", "-K", "--zeichensatz=CP850", "-k", "-s", "H\xc3\xb6he"},
       cp850,
       temperatur,
       "",
       0},
      {"a header in MacRoman",
       {"-d", "-K", "-s", "H\xc3\xb6he"},
       macRoman,
       "",
       m + "1: keine Spalte „H\xc3\xb6he“ in der Kopfzeile; sie hat „Zeit“, „H\xc5\xa1he“ (ein "
           "anderer Zeichensatz? Option --zeichensatz=MACINTOSH)\n",
       1},
      {"... read in the set it names",
       {"-d", "-K", "--zeichensatz=MACINTOSH", "-k", "-s", "H\xc3\xb6he"},
       macRoman,
       temperatur,
       "",
       0},
      {"a header in UTF-16LE without a byte order mark",
       {"-K", "-s", "Wert"},
       utf16le,
       "",
       m + "1: keine Spalte „Wert“ in der Kopfzeile; sie hat „Z\\x00e\\x00i\\x00t\\x00“, "
           "„\\x00W\\x00e\\x00r\\x00t\\x00“ (ein anderer Zeichensatz? Option "
           "--zeichensatz=UTF-16LE)\n",
       1},
      {"a header in UTF-16BE without a byte order mark",
       {"-K", "-s", "Wert"},
       utf16be,
       "",
       m + "1: keine Spalte „Wert“ in der Kopfzeile; sie hat „\\x00Z\\x00e\\x00i\\x00t\\x00“, "
           "„\\x00W\\x00e\\x00r\\x00t\\x00“ (ein anderer Zeichensatz? Option "
           "--zeichensatz=UTF-16BE)\n",
       1},
      {"a wrong grouping under --tausender",
       {"-d", "--tausender", "-s", "2"},
       "a;1.0116,0\n",
       "",
       m + "1: Spalte 2: kein Messwert: „1.0116,0“ (Tausender falsch gruppiert? mit --tausender "
           "stehen zwischen zwei Trennzeichen und nach dem letzten genau drei Ziffern)\n",
       1},
      {"a decimal comma under --tausender without -d",
       {"--tausender", "-s", "2"},
       "a;5,2\n",
       "",
       m + "1: Spalte 2: kein Messwert: „5,2“ (Dezimalkomma? Option --dezimalkomma)\n",
       1},
      {"a wide header: its first five names",
       {"-K", "-s", "Druck"},
       "K1;K2;K3;K4;K5;K6;K7\n1;2;3;4;5;6;7\n",
       "",
       m + "1: keine Spalte „Druck“ in der Kopfzeile; sie hat „K1“, „K2“, „K3“, „K4“, „K5“ und 2 "
           "weitere (steht die Kopfzeile in einer anderen Zeile? Option --kopf=ZEILE)\n",
       1},
  };
  // Each case brings its own arguments and input, so the second half of a pair takes nothing from
  // the first run but the shared sample; cases can be added or moved freely as long as a "..."
  // name still follows the refusal it refers to.
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

}  // namespace

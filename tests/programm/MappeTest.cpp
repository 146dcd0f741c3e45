// messreihe end to end: sheets of workbooks (xlsx, ods, xls as LibreOffice writes them) read as
// tables, and the workbooks it refuses.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Programm.h"
#include "Xlsxbau.h"

namespace {

const std::string kMappen = MESSREIHE_MAPPEN;

std::string mappe(const std::string& name) { return kMappen + "/" + name; }

std::vector<std::string> mit(std::vector<std::string> argumente, const std::string& datei) {
  argumente.push_back(datei);
  return argumente;
}

// The workbooks of tests/daten/mappen, written by LibreOffice from quelle.fods.
const char* const kFormate[] = {"xlsx", "ods", "xls"};

// A sheet gives what the same data as CSV gives (Messung.csv, Zweites.csv, written by hand
// from quelle.fods): the values of its numeric cells, of its formulas and of text cells that
// are numbers, from a file and from standard input. The listing of the values is in each case;
// they are the cells of quelle.fods.
TEST(Messreihe, ReadsASheetAsTheSameDataAsCsv) {
  struct Fall {
    const char* name;
    std::vector<std::string> argumente;  // for the workbook
    std::vector<std::string> csv;        // for the CSV file, where they differ
    const char* tabelle;                 // the CSV file of the sheet
    const char* werte;                   // what the report begins with, worked out by hand
  };
  const Fall faelle[] = {
      {"an empty cell skipped",
       {"-K", "-s", "Temperatur", "--luecken"},
       {},
       "Messung.csv",
       "AnzahlA=3\nWertA Nr.0: 20.5\nWertA Nr.1: 21.25\nWertA Nr.2: 19.125\n"},
      {"formulas, their error a missing value",
       {"-K", "-s", "Druck", "--fehlwert=#DIV/0!"},
       {},
       "Messung.csv",
       "AnzahlA=3\nWertA Nr.0: 41\nWertA Nr.1: 42.5\nWertA Nr.2: 38.25\n"},
      // Every digit of each double: a cell is its stored double exactly.
      {"a text cell, a formula, numbers",
       {"-p", "17", "-K", "-s", "Wert"},
       {},
       "Messung.csv",
       "AnzahlA=4\nWertA Nr.0: 0.10000000000000001\nWertA Nr.1: 5.3125\nWertA Nr.2: "
       "9.9999999999999995e-08\nWertA Nr.3: -1234.5678\n"},
      {"a column by number, without a header",
       {"-s", "5", "--ab=2"},
       {},
       "Messung.csv",
       "AnzahlA=4\nWertA Nr.0: 0.1\n"},
      {"the decimal comma is harmless to numeric cells",
       {"-d", "-K", "-s", "Temperatur", "--luecken"},
       {"-K", "-s", "Temperatur", "--luecken"},
       "Messung.csv",
       "AnzahlA=3\nWertA Nr.0: 20.5\n"},
      // 41, 42.5, 38.25 and 20.5, 21.25, 19.125 (checked with Python).
      {"two columns, the header given as line 1",
       {"-k", "--kopf=1", "-s", "Druck,Temperatur", "--luecken", "--fehlwert=#DIV/0!"},
       {},
       "Messung.csv",
       "Spalte 4: Druck\nAnzahlA=3\nMittelwert der Messwerte: 40.5833\nStreuung der Messwerte: "
       "1.01607\n\nSpalte 3: Temperatur\nAnzahlA=3\nMittelwert der Messwerte: 20.2917\nStreuung "
       "der Messwerte: 0.508037\n"},
      {"the second sheet by number",
       {"--blatt=2", "-K", "-s", "Länge"},
       {},
       "Zweites.csv",
       "AnzahlA=3\nWertA Nr.0: 1.5\nWertA Nr.1: 1.5\nWertA Nr.2: 4\n"},
      {"the second sheet by name",
       {"--blatt=Zweites Blatt", "-K", "-s", "1"},
       {},
       "Zweites.csv",
       "AnzahlA=3\n"},
      {"values anywhere, from line 2",
       {"--blatt=2", "--ab=2"},
       {},
       "Zweites.csv",
       "AnzahlA=3\nWertA Nr.0: 1.5\n"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::vector<std::string> csv = fall.csv.empty() ? fall.argumente : fall.csv;
    if (csv[0].rfind("--blatt", 0) == 0) {
      csv.erase(csv.begin());  // the CSV file is the sheet alone
    }
    const Lauf erwartet = laufe(mit(csv, mappe(fall.tabelle)));
    ASSERT_EQ(erwartet.fehler, "");
    ASSERT_TRUE(endeteMit(erwartet, 0));
    EXPECT_EQ(erwartet.ausgabe.substr(0, std::string(fall.werte).size()), fall.werte);
    for (const char* format : kFormate) {
      SCOPED_TRACE(format);
      const std::string datei = mappe(std::string("Messung.") + format);
      for (const bool eingabe : {false, true}) {
        const Lauf lauf = eingabe ? laufe(mit(fall.argumente, "-"), dateiInhalt(datei))
                                  : laufe(mit(fall.argumente, datei));
        EXPECT_EQ(lauf.ausgabe, erwartet.ausgabe);
        EXPECT_EQ(lauf.fehler, "");
        EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
      }
    }
  }
}

// A cell that is no value in a selected column is refused with the cell named, and a hint that
// fits what it holds; a '#' id is data, not a comment.
TEST(Messreihe, NamesTheCellOfASheetItRefuses) {
  struct Fall {
    const char* name;
    std::vector<std::string> argumente;
    const char* meldung;  // after "messreihe: " and the file's name
  };
  const Fall faelle[] = {
      {"an error of a formula",
       {"-K", "-s", "Druck"},
       ", Blatt „Messung“, Zelle D4: Spalte 4 („Druck“): kein Messwert: „#DIV/0!“ (ein Fehler "
       "der Formel; Option --fehlwert=#DIV/0! liest ihn als fehlenden Wert)\n"},
      {"a date",
       {"-K", "-s", "Datum"},
       ", Blatt „Messung“, Zelle B2: Spalte 2 („Datum“): kein Messwert: „2024-03-01“ (ein Datum "
       "oder "
       "eine Uhrzeit, kein Messwert; Option --spalte wählt die Spalten der Messwerte)\n"},
      {"an empty cell",
       {"-K", "-s", "Temperatur"},
       ", Blatt „Messung“, Zelle C4: Spalte 3 („Temperatur“) ist leer (Option --luecken "
       "überspringt leere Felder)\n"},
      {"a # id is data",
       {"-s", "1", "--ab=2"},
       ", Blatt „Messung“, Zelle A2: Spalte 1: kein Messwert: „#1“\n"},
      {"no such sheet by number",
       {"--blatt=3"},
       ": kein Blatt 3 (die Mappe hat 1 „Messung“, 2 „Zweites Blatt“; Option --blatt)\n"},
      {"no such sheet by name",
       {"--blatt=Drittes"},
       ": kein Blatt „Drittes“ (die Mappe hat 1 „Messung“, 2 „Zweites Blatt“; Option --blatt)\n"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    for (const char* format : kFormate) {
      SCOPED_TRACE(format);
      const std::string datei = mappe(std::string("Messung.") + format);
      pruefe({format, mit(fall.argumente, datei), "", "", "messreihe: " + datei + fall.meldung, 1});
    }
  }
}

// A sheet of 20000 rows, cut into pieces that helpers parse: the figures of all its rows, and a
// cell refused deep in a later piece named as it is read in one (the figures by Python's
// statistics module, the refusal as messreihe gave it before the pieces).
TEST(Messreihe, ReadsALargeSheetInPiecesAndNamesTheCellItRefuses) {
  const Ordner ordner;
  const auto schreibe = [&ordner](const std::string& name, std::size_t falsch) {
    std::string zeilen =
        "<row r='1'><c r='A1' t='inlineStr'><is><t>Nummer</t></is></c><c r='B1' "
        "t='inlineStr'><is><t>Viertel</t></is></c></row>";
    for (std::size_t i = 2; i <= 20000; ++i) {
      const std::string r = std::to_string(i);
      const char* const viertel[] = {".0", ".25", ".5", ".75"};
      zeilen += "<row r='";
      zeilen += r;
      zeilen += "'><c r='A";
      zeilen += r;
      zeilen += "'><v>";
      zeilen += r;
      zeilen += "</v></c><c r='B";
      zeilen += r;
      zeilen += "'><v>";
      zeilen += i == falsch ? "abc" : std::to_string(i / 4) + viertel[i % 4];
      zeilen += "</v></c></row>";
    }
    std::string pfad = ordner.pfad + "/" + name;
    std::ofstream(pfad, std::ios::binary) << xlsxAus(blattAus(zeilen));
    return pfad;
  };
  const std::string gut = schreibe("gut.xlsx", 0);
  pruefe({"every row",
          {"-k", "-K", "-s", "2", gut},
          "",
          "AnzahlA=19999\nMittelwert der Messwerte: 2500.25\nStreuung der Messwerte: 10.206\n",
          "",
          0});
  const std::string falsch = schreibe("falsch.xlsx", 15000);
  pruefe({"a cell deep in the sheet",
          {"-k", "-K", "-s", "2", falsch},
          "",
          "",
          "messreihe: " + falsch +
              ", Blatt „Messung“: xl/worksheets/sheet1.xml: Zelle B15000: keine Zahl „abc“\n",
          1});
}

// A row's last cells, empty, are left out of a sheet: they are empty fields, as a CSV export
// writes them, not a record too short for its header (wiederholt.ods, rows 8 and 9: 3 and 5;
// the header's three names above them).
TEST(Messreihe, ReadsARowWithoutItsLastCellsAsEmptyFields) {
  pruefe({"rows 8 and 9",
          {"-k", "--blatt=Wiederholt", "-K", "-s", "1", "--ab=8", mappe("wiederholt.ods")},
          "",
          "AnzahlA=2\nMittelwert der Messwerte: 4\nStreuung der Messwerte: 0.707107\n",
          "",
          0});
}

// Workbooks that are hostile, broken, or of a kind messreihe does not read are refused, with
// what is wrong and, where it cannot read them, what would.
TEST(Messreihe, RefusesHostileBrokenAndForeignWorkbooks) {
  const std::pair<const char*, const char*> faelle[] = {
      {"punkte.xlsx", "ein Teil mit dem Pfad „../../boese.xml“, der aus dem Archiv führt"},
      {"entitaeten.xlsx",
       "xl/sharedStrings.xml: XML mit einer DOCTYPE-Deklaration (Entitäten werden nicht gelesen)"},
      {"bombe.xlsx",
       "der Teil „xl/worksheets/sheet1.xml“ ist entpackt größer als 2147483648 Bytes (eine "
       "Zip-Bombe?)"},
      {"ohne-mappe.xlsx", "keine Excel-Arbeitsmappe: der Teil xl/workbook.xml fehlt"},
      {"abgeschnitten.xlsx", "ein beschädigtes Zip-Archiv (ZIP decompression failed (-5))"},
      {"verschluesselt.xlsx",
       "eine verschlüsselte Arbeitsmappe: messreihe liest sie nicht (Excel oder LibreOffice "
       "öffnen sie mit dem Kennwort und speichern sie ohne, als xlsx, ods oder CSV)"},
      {"Messung.numbers", "ein Numbers-Dokument, keine Tabelle (in Numbers: Exportieren > CSV)"},
  };
  for (const auto& [name, meldung] : faelle) {
    const std::string datei = mappe(name);
    pruefe({name,
            {"-K", "-s", "Wert", datei},
            "",
            "",
            "messreihe: " + datei + ": " + meldung + "\n",
            1});
    // From standard input, read to its end and judged the same.
    pruefe({name,
            {"-K", "-s", "Wert"},
            dateiInhalt(datei),
            "",
            std::string("messreihe: -: ") + meldung + "\n",
            1});
  }
}

}  // namespace

#include "kommando/Hilfe.h"

#include <unistd.h>

#include "basis/EinAus.h"
#include "basis/Meldung.h"
#include "bericht/Histogramm.h"
#include "bericht/Zahlschrift.h"
#include "kommando/Optionen.h"

namespace messreihe {

// The limits come from their constants, so that the text cannot tell of other ones.
std::string hilfe() {
  return std::string(
             "Aufruf: messreihe [OPTION]... [DATEI]...\n"
             "Liest Messwerte aus jeder DATEI und schreibt ihre Anzahl, die Werte, ihren\n"
             "Mittelwert und ihre Streuung. Ohne DATEI, und wo DATEI - ist, liest es die\n"
             "Standardeingabe. Optionen dürfen überall stehen; nach -- ist alles eine DATEI.\n"
             "Streuung: √(Σ(x − m)²) / n, keine Standardabweichung (die gibt --statistik).\n"
             "\n"
             "Werte trennen Leerzeichen, Tabulatoren, Zeilenenden und „;“; # leitet einen\n"
             "Kommentar bis zum Zeilenende ein. Mit --spalte ist jede Zeile ein Datensatz\n"
             "aus Feldern, und gelesen werden die gewählten; # beginnt dann nur über der\n"
             "Kopfzeile (ohne: über dem ersten Datensatz) einen Kommentar.\n"
             "\n"
             "  -k, --kurz            nur Anzahl, Mittelwert und Streuung, ohne die Werte\n"
             "  -d, --dezimalkomma    „,“ statt „.“ als "
             "Dezimalzeichen (3,2)\n"
             "  -s, --spalte=SPALTE   die Werte der Spalte SPALTE: eine Nummer ab 1 oder, mit\n"
             "                        --kopf, ein Name aus der Kopfzeile; mehrmals oder als\n"
             "                        Liste (2,3) für einen Bericht je Spalte (hat die\n"
             "                        Kopfzeile SPALTE samt Komma als Namen, ist es einer)\n"
             "  -t, --trenner=ZEICHEN mit --spalte: ZEICHEN trennt die Felder („;“, „,“, „|“,\n"
             "                        \\t für den Tabulator); ohne gilt, was in der ersten\n"
             "                        Zeile steht: „;“, Tabulator, „|“, sonst „,“ (nicht mit\n"
             "                        -d ohne --kopf), sonst Folgen von Leerzeichen\n"
             "  -K, --kopf[=ZEILE]    die erste Zeile jeder Eingabe, die nicht leer und kein\n"
             "                        Kommentar ist (oder Zeile ZEILE), nennt die Spalten und\n"
             "                        ist kein Datensatz; Zeilen darüber werden übersprungen\n"
             "      --ab=ZEILE        der erste Datensatz steht in Zeile ZEILE\n"
             "      --tausender[=ZEICHEN]\n"
             "                        Tausender gruppiert: 1.011,6 mit -d, sonst 1,011.6,\n"
             "                        auch durch geschützte Leerzeichen; oder durch ZEICHEN\n"
             "                        (--tausender=\"'\" für 1'011.6)\n"
             "      --zeichensatz=NAME  die Eingaben sind in NAME (ISO-8859-1, CP850, ...);\n"
             "                        ohne: UTF-8, UTF-16 mit BOM, sonst Windows-1252\n"
             "  -l, --luecken         mit --spalte: fehlende und leere Felder überspringen\n"
             "      --kommentar=ZEICHEN  mit --spalte: jede Zeile, die mit ZEICHEN beginnt,\n"
             "                        ist ein Kommentar, auch zwischen den Datensätzen\n"
             "      --fehlwert=TEXT   TEXT ist ein fehlender Wert und wird übersprungen\n"
             "                        (-999 auch als -999.0, NaN auch als nan); mehrmals\n"
             "      --blatt=BLATT     in einer Arbeitsmappe (xlsx, ods, xls) das Blatt BLATT:\n"
             "                        sein Name oder seine Nummer ab 1; ohne das erste\n"
             "  -p, --stellen=N       Zahlen mit N gültigen Stellen (") +
         alsBereich(1, kHoechstensStellen) + ") statt " + std::to_string(kStandardStellen) +
         "\n"
         "      --histogramm[=KLASSEN]\n"
         "                        nach dem Bericht ein Histogramm der Werte in etwa\n"
         "                        KLASSEN Klassen mit runden Grenzen wie R (" +
         alsBereich(1, Histogramm::kHoechstensKlassen) +
         ";\n"
         "                        ohne KLASSEN nach Sturges: ⌈log₂ n⌉ + 1) und darunter\n"
         "                        ein Boxplot, so breit wie das Terminal, sonst COLUMNS,\n"
         "                        sonst 80 Spalten\n"
         "      --bild=DATEI.svg  jede Reihe als Histogramm mit Boxplot in das SVG-Bild\n"
         "                        DATEI.svg schreiben, die Reihen untereinander\n"
         "      --statistik       nach dem Bericht Minimum, Maximum, Spannweite, Median,\n"
         "                        Quartile, Standardabweichungen (mit n und n − 1),\n"
         "                        Unsicherheit und 95-%-Vertrauensbereich des\n"
         "                        Mittelwerts (Student-t), Summe, Variationskoeffizient,\n"
         "                        Schiefe und Exzess (wie datamash sskew, skurt)\n"
         "      --quantile=P[,P]...  mit --statistik auch die Quantile zu den\n"
         "                        Wahrscheinlichkeiten P von 0 bis 1 (0.9 für 90 %)\n"
         "      --je-datei        jede DATEI ist eine Reihe für sich, mit eigenem Bericht\n"
         "      --gruppe=SPALTE   mit --spalte: eine Reihe je Wert der Spalte SPALTE\n"
         "                        (etwa je Sensor), in der Folge, in der die Werte zuerst\n"
         "                        kommen; mehrmals: ein Schlüssel aus mehreren Spalten\n"
         "      --zeit=SPALTE --je=stunde|tag|woche|monat|jahr\n"
         "                        mit --spalte: eine Reihe je Stunde, Tag, ISO-Woche,\n"
         "                        Monat oder Jahr der Zeitstempel in SPALTE\n"
         "                        (2026-12-22T13:05, 22.12.2026 13:05), in ihrer eigenen\n"
         "                        Zeit, ohne Zeitzonen umzurechnen\n"
         "      --zeitformat=FORMAT  die Zeitstempel im Format FORMAT von strptime(3)\n"
         "                        (etwa %m/%d/%y %I:%M:%S %p)\n"
         "      --vergleich       jede Reihe nach der ersten mit der ersten vergleichen:\n"
         "                        Differenz der Mittelwerte, ihr 95-%-Vertrauensbereich\n"
         "                        und ob sie sich unterscheiden (Welch-t-Test); braucht\n"
         "                        zwei Reihen oder mehr (Spalten oder --je-datei)\n"
         "      --ausgabe=FORMAT  statt des Berichts eine Zeile je Reihe für Skripte und\n"
         "                        Tabellen: tsv, csv (Semikolon, Dezimalkomma, UTF-8 mit\n"
         "                        BOM), json oder jsonl (ein Objekt je Zeile); Zahlen\n"
         "                        genau, mit -p auf N Stellen\n"
         "      --still           keine Fortschrittsanzeige (sonst steht nach einer\n"
         "                        Sekunde auf einem Terminal, wie viel gelesen ist und\n"
         "                        wie lange es noch dauert)\n"
         "  -h, --hilfe, --help   diese Hilfe zeigen und beenden\n"
         "      --version         die Version zeigen und beenden\n"
         "\n"
         "Status: 0 bei Erfolg, 1 bei einem Fehler, 2 bei einer falschen Option.\n";
}

std::string version(std::string_view nummer, std::string_view copyright) {
  // GNU's form: name and version, copyright, licence, no warranty.
  return "messreihe " + std::string(nummer) + "\n" + std::string(copyright) +
         "\n"
         "Lizenz MIT: <https://opensource.org/license/mit>\n"
         "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
         "Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.\n";
}

void schreibeHinweis() {
  // A diagnostic has nowhere to report its own failure.
  schreibeAlles(STDERR_FILENO, {"„messreihe --hilfe“ gibt weitere Informationen.\n"});
}

}  // namespace messreihe

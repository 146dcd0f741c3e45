// messreihe: the report of messwerte for the user's own values, read from files or standard
// input. Everything is read and checked before the first byte of the report goes out, so a
// refused input leaves standard output empty.
//
// The work is done in the library below: kommando reads the command line and carries it out,
// lesen turns bytes into values, bericht values into text, and basis holds what they share.

#include <malloc.h>

#include <climits>
#include <clocale>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "basis/Meldung.h"
#include "kommando/Hilfe.h"
#include "kommando/Lauf.h"
#include "kommando/Optionen.h"

int main(int argc, char** argv) {
  // The helper threads share one malloc arena: an arena of their own would reserve 64 MiB of
  // address space each, which a `ulimit -v` counts long before memory runs out.
  mallopt(M_ARENA_MAX, 1);
  // The system's reasons (strerror) in the user's language and character set; numbers, input
  // and output keep the C locale's rules.
  std::setlocale(LC_MESSAGES, "");
  std::setlocale(LC_CTYPE, "");
  try {
    messreihe::Optionen optionen;
    std::string fehler;
    switch (messreihe::leseOptionen(argc, argv, optionen, fehler)) {
      case messreihe::Befehl::Hilfe:
        return messreihe::gibAus(messreihe::hilfe());
      case messreihe::Befehl::Version:
        return messreihe::gibAus(messreihe::version(MESSREIHE_VERSION, MESSREIHE_COPYRIGHT));
      case messreihe::Befehl::Falsch:
        messreihe::melde(fehler);
        messreihe::schreibeHinweis();
        return 2;
      case messreihe::Befehl::Bericht:
        break;
    }
    return messreihe::berichte(optionen);
  } catch (const std::length_error&) {
    // A series that holds its values stops at INT_MAX, the most getSize can count; a file read
    // twice (kommando/Zweipass) counts in 64 bits.
    messreihe::melde("zu viele Messwerte: eine Reihe, die ihre Werte hält, zählt höchstens " +
                     std::to_string(INT_MAX) +
                     " (--kurz auf einer Datei statt einer Pipe zählt ohne diese Grenze)");
    return 1;
  } catch (const std::bad_alloc&) {
    messreihe::melde("zu wenig Speicher für die Messwerte");
    return 1;
  } catch (const std::exception& fehler) {
    messreihe::melde(fehler.what());
    return 1;
  }
}

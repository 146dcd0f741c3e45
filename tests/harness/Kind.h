#ifndef MESSWERTE_TESTS_KIND_H
#define MESSWERTE_TESTS_KIND_H

#include <string>
#include <vector>

// Runs a built program as a user would, with its standard streams set up as a case needs, and
// gathers everything it writes.

// NichtBlockierend: Daten through a pipe opened non-blocking, written only once the child has
// had time to find it empty.
enum class Eingabe { Leer, Daten, Geschlossen, NichtBlockierend };
// NichtBlockierend: a pipe opened non-blocking, read only once the child has had time to fill it.
enum class Ausgabe { Gelesen, VollesGeraet, Geschlossen, OhneLeser, NichtBlockierend };

struct Start {
  std::vector<std::string> argumente;
  Eingabe eingabe = Eingabe::Leer;
  std::string daten;  // standard input, for Eingabe::Daten; written while the child runs
  Ausgabe ausgabe = Ausgabe::Gelesen;
  std::vector<std::string> umgebung;  // NAME=value entries in place of the parent's own
};

struct Lauf {
  int status = 0;  // as waitpid reports it
  std::string ausgabe;
  std::string fehler;
};

// The child starts with no signal blocked and every signal at its default, whatever the test
// runner has set, so each case sees what a shell would give it.
Lauf starte(const std::string& programm, const Start& start);

// The texts as a null-ended array of pointers, as argv and envp are; valid while texte lives.
std::vector<char*> zeiger(std::vector<std::string>& texte);

bool endeteMit(const Lauf& lauf, int code);
bool endeteDurch(const Lauf& lauf, int signal);

// A pipe whose ends close with it; O_CLOEXEC keeps a child from holding the parent's ends.
struct Rohr {
  int lesen = -1;
  int schreiben = -1;
  Rohr();
  Rohr(const Rohr&) = delete;
  Rohr& operator=(const Rohr&) = delete;
  ~Rohr() {
    schliesse(lesen);
    schliesse(schreiben);
  }
  static void schliesse(int& ende);
};

// A scratch folder under /tmp, removed with everything in it.
class Ordner {
 public:
  Ordner();
  Ordner(const Ordner&) = delete;
  Ordner& operator=(const Ordner&) = delete;
  ~Ordner();

  // Writes a file of the given content into the folder; returns its path.
  [[nodiscard]] std::string datei(const std::string& name, const char* inhalt) const;

  std::string pfad;
};

// Builds the German locale de_DE.UTF-8, which writes 3,2 for 3.2, into a scratch folder and
// returns the environment that makes a program find it (LOCPATH, LC_ALL, LANG); it is built once
// a test process. Empty, with the reason in grund, where localedef or the locale's sources are
// missing.
std::vector<std::string> deutscheUmgebung(std::string& grund);

// A file's bytes, or "" when it cannot be read.
std::string dateiInhalt(const std::string& pfad);

#endif  // MESSWERTE_TESTS_KIND_H

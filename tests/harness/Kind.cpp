/*
 * Starts a program as a child process, feeds its standard input, gathers its two output streams
 * and keeps its wait status for a test to judge. starte sets up the pipes and spawns the child,
 * tausche moves the data until the parent's pipe ends are all closed, and only then is the child
 * waited for. An end of a Rohr set to -1 counts as closed, and the loop and the helpers share that
 * mark. Scratch folders and a German locale, itself built and checked by children run through
 * starte, give the tests their surroundings. System calls that fail here mostly surface as
 * std::system_error.
 */
#include "Kind.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration): a program declares it itself

namespace {

// Reads errno, so it must be called before anything else can change it.
[[noreturn]] void scheitere(const char* was) {
  throw std::system_error(errno, std::generic_category(), was);
}

// The parent's environment with the given NAME=value entries in place of its own.
std::vector<std::string> umgebungMit(const std::vector<std::string>& zusaetze) {
  const auto name = [](const std::string& eintrag) { return eintrag.substr(0, eintrag.find('=')); };
  std::vector<std::string> umgebung = zusaetze;
  for (char** eintrag = environ; *eintrag != nullptr; ++eintrag) {
    const std::string text(*eintrag);
    if (std::none_of(zusaetze.begin(), zusaetze.end(),
                     [&](const std::string& zusatz) { return name(zusatz) == name(text); })) {
      umgebung.push_back(text);
    }
  }
  return umgebung;
}

// The flag belongs to the open pipe end, not to the descriptor number, so it survives the dup2
// into a child, and setting it on one end leaves the other end as it was.
void nichtBlockierend(int ende) {
  if (fcntl(ende, F_SETFL, O_NONBLOCK) != 0) {
    scheitere("fcntl");
  }
}

// Writes what the pipe takes now; closes it once all is written or the child stopped reading.
void schreibeWeiter(Rohr& ein, const std::string& daten, std::size_t& geschrieben) {
  const ssize_t n = write(ein.schreiben, daten.data() + geschrieben, daten.size() - geschrieben);
  if (n > 0) {
    geschrieben += static_cast<std::size_t>(n);
  }
  // A child that stops reading (EPIPE) ends its input as surely as a complete write does.
  if (geschrieben == daten.size() || (n < 0 && errno != EAGAIN && errno != EINTR)) {
    Rohr::schliesse(ein.schreiben);
  }
}

// Reads what the pipe holds now; closes it at its end.
void liesWeiter(int& ende, std::string& ziel) {
  char puffer[65536];
  const ssize_t gelesen = read(ende, puffer, sizeof puffer);
  if (gelesen > 0) {
    ziel.append(puffer, static_cast<std::size_t>(gelesen));
  } else if (gelesen == 0 || (errno != EAGAIN && errno != EINTR)) {
    Rohr::schliesse(ende);
  }
}

// Writes the input and reads both output pipes together, so that a child which fills one pipe,
// or waits for its input, cannot stall on it.
void tausche(Rohr& ein, const std::string& daten, Rohr& aus, Rohr& err, Lauf& lauf) {
  std::size_t geschrieben = 0;
  for (;;) {
    std::vector<pollfd> offen;
    for (const int ende : {ein.schreiben, aus.lesen, err.lesen}) {
      if (ende >= 0) {
        // Closed ends were skipped above, so a -1 in ein.schreiben cannot be mistaken for an
        // output pipe here.
        offen.push_back({ende, static_cast<short>(ende == ein.schreiben ? POLLOUT : POLLIN), 0});
      }
    }
    if (offen.empty()) {
      return;
    }
    if (poll(offen.data(), offen.size(), -1) < 0 && errno != EINTR) {
      scheitere("poll");
    }
    // Every open end is tried, whichever one poll woke for. This relies on the parent's ends being
    // non-blocking: one that is not ready gives EAGAIN and is left for the next round.
    if (ein.schreiben >= 0) {
      schreibeWeiter(ein, daten, geschrieben);
    }
    if (aus.lesen >= 0) {
      liesWeiter(aus.lesen, lauf.ausgabe);
    }
    if (err.lesen >= 0) {
      liesWeiter(err.lesen, lauf.fehler);
    }
  }
}

// The test process itself must not die of a child that stops reading, and must be able to
// wait for its children whatever its parent left SIGCHLD at.
void richteSignaleEin() {
  static const bool eingerichtet = [] {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGCHLD, SIG_DFL);
    return true;
  }();
  static_cast<void>(eingerichtet);
}

}  // namespace

Rohr::Rohr() {
  int enden[2];
  if (pipe2(enden, O_CLOEXEC) != 0) {
    scheitere("pipe2");
  }
  lesen = enden[0];
  schreiben = enden[1];
}

void Rohr::schliesse(int& ende) {
  if (ende >= 0) {
    close(ende);
    ende = -1;
  }
}

std::vector<char*> zeiger(std::vector<std::string>& texte) {
  std::vector<char*> liste;
  liste.reserve(texte.size() + 1);
  for (std::string& text : texte) {
    liste.push_back(text.data());
  }
  liste.push_back(nullptr);
  return liste;
}

Lauf starte(const std::string& programm, const Start& start) {
  richteSignaleEin();
  Rohr ein;
  Rohr aus;
  Rohr err;
  // Only the parent's ends are switched; the child's stay blocking unless a case below asks
  // otherwise.
  for (const int ende : {ein.schreiben, aus.lesen, err.lesen}) {
    nichtBlockierend(ende);
  }

  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  switch (start.eingabe) {
    case Eingabe::Leer:
      posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
      break;
    case Eingabe::NichtBlockierend:
      nichtBlockierend(ein.lesen);
      [[fallthrough]];
    case Eingabe::Daten:
      posix_spawn_file_actions_adddup2(&aktionen, ein.lesen, 0);
      break;
    case Eingabe::Geschlossen:
      posix_spawn_file_actions_addclose(&aktionen, 0);
      break;
  }
  // Without data to send, the write end is closed now, so tausche has no input to deal with.
  if (start.eingabe != Eingabe::Daten && start.eingabe != Eingabe::NichtBlockierend) {
    Rohr::schliesse(ein.schreiben);
  }
  switch (start.ausgabe) {
    case Ausgabe::NichtBlockierend:
      nichtBlockierend(aus.schreiben);
      [[fallthrough]];
    case Ausgabe::Gelesen:
      posix_spawn_file_actions_adddup2(&aktionen, aus.schreiben, 1);
      break;
    case Ausgabe::VollesGeraet:
      posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/full", O_WRONLY, 0);
      break;
    case Ausgabe::Geschlossen:
      posix_spawn_file_actions_addclose(&aktionen, 1);
      break;
    case Ausgabe::OhneLeser:
      posix_spawn_file_actions_adddup2(&aktionen, aus.schreiben, 1);
      // The last read end is gone before the child starts, so even its first write meets a broken
      // pipe.
      Rohr::schliesse(aus.lesen);
      break;
  }
  posix_spawn_file_actions_adddup2(&aktionen, err.schreiben, 2);

  // An ignored signal stays ignored across exec, so without this the child would inherit the
  // SIGPIPE setting made by richteSignaleEin.
  posix_spawnattr_t attribute;
  posix_spawnattr_init(&attribute);
  sigset_t alle;
  sigfillset(&alle);
  posix_spawnattr_setsigdefault(&attribute, &alle);
  sigset_t keines;
  sigemptyset(&keines);
  posix_spawnattr_setsigmask(&attribute, &keines);
  posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> argumente = start.argumente;
  argumente.insert(argumente.begin(), programm);
  std::vector<std::string> env = umgebungMit(start.umgebung);
  pid_t kind = 0;
  // The program is not looked up in PATH, so programm must be a path. Both pointer arrays are
  // temporaries that last until the call returns.
  const int fehler = posix_spawn(&kind, programm.c_str(), &aktionen, &attribute,
                                 zeiger(argumente).data(), zeiger(env).data());
  posix_spawn_file_actions_destroy(&aktionen);
  posix_spawnattr_destroy(&attribute);
  // posix_spawn returns its error number instead of setting errno, which scheitere reads.
  if (fehler != 0) {
    errno = fehler;
    scheitere("posix_spawn");
  }

  // The parent must give up its copies of the child's ends: a write end kept open here would keep
  // the output pipes from ever reaching their end, and a kept read end would hide that the child
  // stopped reading.
  Rohr::schliesse(ein.lesen);
  Rohr::schliesse(aus.schreiben);
  Rohr::schliesse(err.schreiben);
  Lauf lauf;
  if (start.eingabe == Eingabe::NichtBlockierend || start.ausgabe == Ausgabe::NichtBlockierend) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  tausche(ein, start.daten, aus, err, lauf);
  // Waiting comes after the exchange, since a child blocked on a full pipe would never exit.
  while (waitpid(kind, &lauf.status, 0) < 0) {
    if (errno != EINTR) {
      scheitere("waitpid");
    }
  }
  return lauf;
}

// The exit code has a meaning only after a normal exit, so a child killed by a signal matches no
// code.
bool endeteMit(const Lauf& lauf, int code) {
  return WIFEXITED(lauf.status) && WEXITSTATUS(lauf.status) == code;
}

bool endeteDurch(const Lauf& lauf, int signal) {
  return WIFSIGNALED(lauf.status) && WTERMSIG(lauf.status) == signal;
}

Ordner::Ordner() {
  // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char muster[] = "/tmp/messwerte-test-XXXXXX";
  if (mkdtemp(muster) == nullptr) {
    scheitere("mkdtemp");
  }
  pfad = muster;
}

Ordner::~Ordner() {
  // The overload taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignoriert;
  std::filesystem::remove_all(pfad, ignoriert);
}

// The content ends at its first null byte, and an existing file of that name is overwritten.
std::string Ordner::datei(const std::string& name, const char* inhalt) const {
  std::string ziel = pfad + '/' + name;
  std::ofstream(ziel, std::ios::binary) << inhalt;
  return ziel;
}

namespace {

std::vector<std::string> baueDeutscheUmgebung(const Ordner& ordner, std::string& grund) {
  if (std::string(MESSWERTE_LOCALEDEF).empty() || std::string(MESSWERTE_LOCALE).empty()) {
    grund = "localedef or locale is not installed";
    return {};
  }
  Start bauen;
  // The slash in the last argument makes localedef write a folder there. Its name matches LC_ALL
  // below, by which the C library finds it under LOCPATH.
  bauen.argumente = {"-i", "de_DE", "-f", "UTF-8", ordner.pfad + "/de_DE.UTF-8"};
  const Lauf gebaut = starte(MESSWERTE_LOCALEDEF, bauen);
  std::vector<std::string> umgebung = {"LOCPATH=" + ordner.pfad, "LC_ALL=de_DE.UTF-8",
                                       "LANG=de_DE.UTF-8"};
  // What a child finds under this environment: the locale must write 3,2.
  Start fragen;
  fragen.argumente = {"-k", "decimal_point"};
  fragen.umgebung = umgebung;
  const Lauf gefragt = starte(MESSWERTE_LOCALE, fragen);
  // The answer of locale decides, not the exit status of localedef, whose messages serve only to
  // explain a failure.
  if (gefragt.ausgabe != "decimal_point=\",\"\n") {
    grund = "localedef could not build de_DE.UTF-8 (is the package locales installed?): " +
            gebaut.fehler + gefragt.fehler;
    return {};
  }
  return umgebung;
}

}  // namespace

std::vector<std::string> deutscheUmgebung(std::string& grund) {
  // The folder lives as long as the test process, after every child that uses it.
  static const Ordner ordner;
  static std::string warum;
  // ordner and warum must be declared before this, as its initializer uses both. A failed build is
  // remembered too: later calls get the same empty list and reason without another try.
  static const std::vector<std::string> umgebung = baueDeutscheUmgebung(ordner, warum);
  grund = warum;
  return umgebung;
}

std::string dateiInhalt(const std::string& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

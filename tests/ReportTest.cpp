// Runs the built program as a user would and checks every byte it writes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration): a program declares it itself

namespace {

const char* const kProgramm = MESSWERTE_PROGRAM;

// The seven lines, byte for byte, as tests/report.txt holds them.
std::string erwarteterBericht() {
  std::ifstream datei(MESSWERTE_EXPECTED_REPORT, std::ios::binary);
  return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

enum class Eingabe { Leer, MitDaten, Geschlossen };
enum class Ausgabe { Gelesen, VollesGeraet, Geschlossen, OhneLeser };

struct Lauf {
  int status = 0;  // as waitpid reports it
  std::string ausgabe;
  std::string fehler;
};

[[noreturn]] void scheitere(const char* was) {
  throw std::system_error(errno, std::generic_category(), was);
}

// A pipe whose ends close with it; O_CLOEXEC keeps the child from holding the parent's ends.
struct Rohr {
  int lesen = -1;
  int schreiben = -1;
  Rohr() {
    int enden[2];
    if (pipe2(enden, O_CLOEXEC) != 0) {
      scheitere("pipe2");
    }
    lesen = enden[0];
    schreiben = enden[1];
  }
  Rohr(const Rohr&) = delete;
  Rohr& operator=(const Rohr&) = delete;
  ~Rohr() {
    schliesse(lesen);
    schliesse(schreiben);
  }
  static void schliesse(int& ende) {
    if (ende >= 0) {
      close(ende);
      ende = -1;
    }
  }
};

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

std::vector<char*> zeiger(std::vector<std::string>& texte) {
  std::vector<char*> liste;
  liste.reserve(texte.size() + 1);
  for (std::string& text : texte) {
    liste.push_back(text.data());
  }
  liste.push_back(nullptr);
  return liste;
}

// Reads both pipes together, so a child that fills one cannot stall on it.
void leseBis(Rohr& aus, Rohr& err, Lauf& lauf) {
  struct Quelle {
    int& ende;
    std::string& ziel;
  };
  Quelle quellen[] = {{aus.lesen, lauf.ausgabe}, {err.lesen, lauf.fehler}};
  for (;;) {
    std::vector<pollfd> offen;
    for (const Quelle& quelle : quellen) {
      if (quelle.ende >= 0) {
        offen.push_back({quelle.ende, POLLIN, 0});
      }
    }
    if (offen.empty()) {
      return;
    }
    if (poll(offen.data(), offen.size(), -1) < 0 && errno != EINTR) {
      scheitere("poll");
    }
    for (const Quelle& quelle : quellen) {
      if (quelle.ende < 0) {
        continue;
      }
      char puffer[4096];
      const ssize_t gelesen = read(quelle.ende, puffer, sizeof puffer);
      if (gelesen > 0) {
        quelle.ziel.append(puffer, static_cast<std::size_t>(gelesen));
      } else if (gelesen == 0 || (errno != EAGAIN && errno != EINTR)) {
        Rohr::schliesse(quelle.ende);
      }
    }
  }
}

Lauf starte(std::vector<std::string> argumente, Eingabe eingabe, Ausgabe ausgabe,
            const std::vector<std::string>& umgebung = {}) {
  Rohr ein;
  Rohr aus;
  Rohr err;
  for (Rohr* rohr : {&aus, &err}) {
    if (fcntl(rohr->lesen, F_SETFL, O_NONBLOCK) != 0) {
      scheitere("fcntl");
    }
  }

  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  switch (eingabe) {
    case Eingabe::Leer:
      posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
      break;
    case Eingabe::MitDaten: {
      // Less than a pipe holds, so writing cannot block although the program never reads.
      const std::string daten = "1\n2\n3.5\nquit\n" + std::string(1000, 'x') + "\n";
      if (write(ein.schreiben, daten.data(), daten.size()) != static_cast<ssize_t>(daten.size())) {
        scheitere("write");
      }
      Rohr::schliesse(ein.schreiben);
      posix_spawn_file_actions_adddup2(&aktionen, ein.lesen, 0);
      break;
    }
    case Eingabe::Geschlossen:
      posix_spawn_file_actions_addclose(&aktionen, 0);
      break;
  }
  switch (ausgabe) {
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
      Rohr::schliesse(aus.lesen);
      break;
  }
  posix_spawn_file_actions_adddup2(&aktionen, err.schreiben, 2);

  // The child starts with SIGPIPE at its default, whatever the test runner has set.
  posix_spawnattr_t attribute;
  posix_spawnattr_init(&attribute);
  sigset_t standard;
  sigemptyset(&standard);
  sigaddset(&standard, SIGPIPE);
  posix_spawnattr_setsigdefault(&attribute, &standard);
  posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSIGDEF);

  argumente.insert(argumente.begin(), kProgramm);
  std::vector<std::string> env = umgebungMit(umgebung);
  pid_t kind = 0;
  const int fehler = posix_spawn(&kind, kProgramm, &aktionen, &attribute, zeiger(argumente).data(),
                                 zeiger(env).data());
  posix_spawn_file_actions_destroy(&aktionen);
  posix_spawnattr_destroy(&attribute);
  if (fehler != 0) {
    errno = fehler;
    scheitere("posix_spawn");
  }

  Rohr::schliesse(aus.schreiben);
  Rohr::schliesse(err.schreiben);
  Lauf lauf;
  leseBis(aus, err, lauf);
  while (waitpid(kind, &lauf.status, 0) < 0) {
    if (errno != EINTR) {
      scheitere("waitpid");
    }
  }
  return lauf;
}

bool endeteMit(const Lauf& lauf, int code) {
  return WIFEXITED(lauf.status) && WEXITSTATUS(lauf.status) == code;
}

// The program reads nothing, so no argument, input or locale can change a byte of the report.
TEST(Report, WritesTheSevenLinesWhateverItIsGiven) {
  struct Fall {
    const char* name;
    std::vector<std::string> argumente;
    Eingabe eingabe;
    std::vector<std::string> umgebung;
  };
  const Fall faelle[] = {
      {"plain run", {}, Eingabe::Leer, {}},
      {"arguments", {"--help", "-v", "5", "x y", ""}, Eingabe::Leer, {}},
      {"input with data", {}, Eingabe::MitDaten, {}},
      {"closed input", {}, Eingabe::Geschlossen, {}},
      // A German locale writes 3,2 wherever a program takes up the environment's locale.
      {"German locale", {}, Eingabe::Leer, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"}},
  };
  const std::string bericht = erwarteterBericht();
  ASSERT_FALSE(bericht.empty()) << "cannot read " << MESSWERTE_EXPECTED_REPORT;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Lauf lauf = starte(fall.argumente, fall.eingabe, Ausgabe::Gelesen, fall.umgebung);
    EXPECT_EQ(lauf.ausgabe, bericht);
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
  }
}

TEST(Report, FailsWhenTheReportCannotBeWritten) {
  struct Fall {
    const char* name;
    Ausgabe ausgabe;
    int grund;
  };
  const Fall faelle[] = {
      {"full device", Ausgabe::VollesGeraet, ENOSPC},
      {"closed output", Ausgabe::Geschlossen, EBADF},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Lauf lauf = starte({}, Eingabe::Leer, fall.ausgabe);
    EXPECT_EQ(lauf.fehler,
              std::string("messwerte: Schreibfehler: ") + std::strerror(fall.grund) + "\n");
    EXPECT_TRUE(endeteMit(lauf, 1)) << "wait status " << lauf.status;
  }
}

TEST(Report, EndsQuietlyWhenTheReaderHasGone) {
  // Like any Unix filter: SIGPIPE ends it, with no message of its own.
  const Lauf lauf = starte({}, Eingabe::Leer, Ausgabe::OhneLeser);
  EXPECT_TRUE(WIFSIGNALED(lauf.status) && WTERMSIG(lauf.status) == SIGPIPE)
      << "wait status " << lauf.status;
  EXPECT_EQ(lauf.fehler, "");
}

}  // namespace

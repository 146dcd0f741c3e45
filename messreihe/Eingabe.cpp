#include "Eingabe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "Leser.h"

namespace messreihe {

namespace {

// A piece of input of whole lines, and what reading it gave. Pieces go back and forth between
// the threads and are filled again, so their memory is set up once.
struct Stueck {
  std::vector<char> text;
  std::size_t laenge = 0;  // of text, which is as large as a piece can get
  std::vector<double> werte;
  bool angenommen = true;
  Ablehnung grund;
  std::size_t zeilenenden = 0;
};

void liesStueck(Stueck& stueck, bool dezimalkomma) {
  stueck.werte.clear();
  Leser leser(dezimalkomma);
  const std::string_view text(stueck.text.data(), stueck.laenge);
  stueck.angenommen = leser.lies(text, stueck.werte) && leser.ende(stueck.werte);
  stueck.grund = leser.ablehnung();
  stueck.zeilenenden = leser.zeile() - 1;
}

std::string keinMesswert(const std::string& datei, std::size_t zeile, const Ablehnung& grund) {
  std::string meldung = datei + ':' + std::to_string(zeile) + ": kein Messwert: „" + grund.anzeige +
                        (grund.gekuerzt ? "…" : "") + "“";
  if (grund.kommaOhneOption) {
    meldung += " (Dezimalkomma? Option --dezimalkomma)";
  }
  return meldung;
}

// An open input, closed with it unless it is standard input.
class Datei {
 public:
  explicit Datei(const std::string& name)
      : nummer(name == "-" ? STDIN_FILENO : open(name.c_str(), O_RDONLY | O_CLOEXEC)),
        eigene(name != "-") {}
  Datei(const Datei&) = delete;
  Datei& operator=(const Datei&) = delete;
  ~Datei() {
    if (eigene && nummer >= 0) {
      close(nummer);
    }
  }
  [[nodiscard]] bool offen() const { return nummer >= 0; }

  // As read(2), but goes on when a signal interrupts.
  ssize_t lies(char* ziel, std::size_t groesse) const {
    for (;;) {
      const ssize_t n = read(nummer, ziel, groesse);
      if (n >= 0 || errno != EINTR) {
        return n;
      }
    }
  }

 private:
  int nummer;
  bool eigene;
};

// Reads one input. Whole lines go to other threads as pieces; what follows the last line end
// waits for the next block. A thread of its own takes the pieces back in order and hands their
// values on, so that reading and adding overlap. A line longer than a block would have to be
// gathered whole, so from such a line on the rest of the input is read in order, block by
// block, on the reading thread.
class DateiLeser {
 public:
  DateiLeser(const std::string& datei, const Lesart& lesart,
             const std::function<void(const std::vector<double>&)>& ziel)
      : name(datei),
        anzeige(sichtbar(datei)),
        dezimalkomma(lesart.dezimalkomma),
        blockGroesse(std::max<std::size_t>(lesart.blockGroesse, 1)),
        faeden(std::max<std::size_t>(lesart.faeden, 1)),
        nimm(ziel),
        aktuell(neuesStueck()) {}

  std::string lies() {
    const Datei datei(name);
    if (!datei.offen()) {
      return anzeige + ": " + std::strerror(errno);
    }
    std::string eigeneMeldung;
    {
      const Abnehmer abnehmer(*this);
      eigeneMeldung = liesBloecke(datei);
    }
    if (ausnahme) {
      std::rethrow_exception(ausnahme);
    }
    // A refusal earlier in the input comes before a failed read.
    return meldung.empty() ? eigeneMeldung : meldung;
  }

 private:
  // Runs nimmAb on a thread for as long as it lives, and stops it again on any way out.
  class Abnehmer {
   public:
    explicit Abnehmer(DateiLeser& fuer) : leser(fuer), faden([&fuer] { fuer.nimmAb(); }) {}
    Abnehmer(const Abnehmer&) = delete;
    Abnehmer& operator=(const Abnehmer&) = delete;
    ~Abnehmer() {
      {
        const std::lock_guard<std::mutex> sperre(leser.mutex);
        leser.keineMehr = true;
      }
      leser.wechsel.notify_all();
      faden.join();
    }

   private:
    DateiLeser& leser;
    std::thread faden;
  };

  // Empty when the input ended or a piece was refused; the message of a failed read.
  std::string liesBloecke(const Datei& datei) {
    for (;;) {
      // Read straight behind what the last block left open, so a piece needs no copy of its own.
      const ssize_t n = datei.lies(aktuell.text.data() + aktuell.laenge, blockGroesse);
      if (n < 0) {
        const int grund = errno;
        return leereAlle() ? anzeige + ": " + std::strerror(grund) : "";
      }
      if (n == 0) {
        beende();
        return "";
      }
      if (!nimmBlock(static_cast<std::size_t>(n))) {
        return "";
      }
    }
  }

  // Room for what a block may leave open (less than a block) and the next block.
  [[nodiscard]] Stueck neuesStueck() const {
    Stueck stueck;
    stueck.text.resize(2 * blockGroesse);
    return stueck;
  }

  bool nimmBlock(std::size_t gelesen) {
    char* const anfang = aktuell.text.data();
    if (seriell) {
      return liesSeriell({anfang, gelesen});
    }
    const void* letztes = memrchr(anfang + aktuell.laenge, '\n', gelesen);
    aktuell.laenge += gelesen;
    if (letztes == nullptr) {
      if (aktuell.laenge <= blockGroesse) {
        return true;
      }
      if (!leereAlle()) {
        return false;
      }
      seriell.emplace(dezimalkomma);
      const std::size_t laenge = aktuell.laenge;
      aktuell.laenge = 0;
      return liesSeriell({anfang, laenge});
    }
    const auto ganzeZeilen =
        static_cast<std::size_t>(static_cast<const char*>(letztes) - anfang) + 1;
    Stueck naechstes = freiesStueck();
    naechstes.laenge = aktuell.laenge - ganzeZeilen;
    std::memcpy(naechstes.text.data(), anfang + ganzeZeilen, naechstes.laenge);
    aktuell.laenge = ganzeZeilen;
    return gibAb(std::exchange(aktuell, std::move(naechstes)));
  }

  void beende() {
    if (seriell) {
      liesSeriell({});
    } else if (aktuell.laenge > 0 && gibAb(std::exchange(aktuell, freiesStueck()))) {
      leereAlle();
    }
  }

  Stueck freiesStueck() {
    {
      const std::lock_guard<std::mutex> sperre(mutex);
      if (!frei.empty()) {
        Stueck stueck = std::move(frei.back());
        frei.pop_back();
        stueck.laenge = 0;
        return stueck;
      }
    }
    return neuesStueck();
  }

  // Starts a piece on another thread, once fewer than `faeden` are under way; false when the
  // taker has stopped.
  bool gibAb(Stueck stueck) {
    {
      std::unique_lock<std::mutex> sperre(mutex);
      wechsel.wait(sperre, [&] { return unterwegs.size() < faeden || angehalten; });
      if (angehalten) {
        return false;
      }
      // With async|deferred, a thread that cannot be started leaves the piece to get().
      unterwegs.push_back(std::async(std::launch::async | std::launch::deferred,
                                     [teil = std::move(stueck), komma = dezimalkomma]() mutable {
                                       liesStueck(teil, komma);
                                       return std::move(teil);
                                     }));
    }
    wechsel.notify_all();
    return true;
  }

  // Waits until every piece under way is taken; false when the taker has stopped.
  bool leereAlle() {
    std::unique_lock<std::mutex> sperre(mutex);
    wechsel.wait(sperre, [&] { return (unterwegs.empty() && !inArbeit) || angehalten; });
    return !angehalten;
  }

  // The taker: the pieces' values in order, until a refusal, an exception or the end.
  void nimmAb() {
    for (;;) {
      std::future<Stueck> naechstes;
      {
        std::unique_lock<std::mutex> sperre(mutex);
        wechsel.wait(sperre, [&] { return !unterwegs.empty() || keineMehr; });
        if (unterwegs.empty()) {
          return;
        }
        naechstes = std::move(unterwegs.front());
        unterwegs.pop_front();
        inArbeit = true;
      }
      bool weiter = true;
      try {
        Stueck stueck = naechstes.get();
        nimm(stueck.werte);
        if (stueck.angenommen) {
          zeilenVorher += stueck.zeilenenden;
          const std::lock_guard<std::mutex> sperre(mutex);
          frei.push_back(std::move(stueck));
        } else {
          meldung = keinMesswert(anzeige, zeilenVorher + stueck.grund.zeile, stueck.grund);
          weiter = false;
        }
      } catch (...) {
        ausnahme = std::current_exception();
        weiter = false;
      }
      {
        const std::lock_guard<std::mutex> sperre(mutex);
        inArbeit = false;
        angehalten = !weiter;
      }
      wechsel.notify_all();
      if (!weiter) {
        return;
      }
    }
  }

  // On the reading thread, once the taker is idle. An empty block is the end of the input.
  bool liesSeriell(std::string_view block) {
    werte.clear();
    const bool angenommen = block.empty() ? seriell->ende(werte) : seriell->lies(block, werte);
    nimm(werte);
    if (!angenommen) {
      const Ablehnung& grund = seriell->ablehnung();
      meldung = keinMesswert(anzeige, zeilenVorher + grund.zeile, grund);
    }
    return angenommen;
  }

  const std::string name;
  const std::string anzeige;  // the name as a message shows it
  const bool dezimalkomma;
  const std::size_t blockGroesse;
  const std::size_t faeden;
  const std::function<void(const std::vector<double>&)>& nimm;
  Stueck aktuell;  // what the last block left open, and the block being read behind it
  std::optional<Leser> seriell;
  std::vector<double> werte;

  std::mutex mutex;
  std::condition_variable wechsel;
  // Guarded by mutex:
  std::deque<std::future<Stueck>> unterwegs;
  std::vector<Stueck> frei;
  bool keineMehr = false;   // the reading thread hands on no more pieces
  bool angehalten = false;  // the taker has stopped on a refusal or an exception
  bool inArbeit = false;    // the taker holds a piece
  // The taker's own while it runs; read once it is idle or stopped:
  std::size_t zeilenVorher = 0;  // line ends before the next piece to take
  std::string meldung;
  std::exception_ptr ausnahme;
};

}  // namespace

std::string leseEingaben(const std::vector<std::string>& dateien, const Lesart& lesart,
                         const std::function<void(const std::vector<double>&)>& nimm) {
  for (const std::string& datei : dateien) {
    DateiLeser leser(datei, lesart, nimm);
    std::string meldung = leser.lies();
    if (!meldung.empty()) {
      return meldung;
    }
  }
  return "";
}

}  // namespace messreihe

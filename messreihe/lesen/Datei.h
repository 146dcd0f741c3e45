#ifndef MESSREIHE_LESEN_DATEI_H
#define MESSREIHE_LESEN_DATEI_H

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace messreihe {

// An open input ("-" is standard input), closed with it unless it is standard input.
class Datei {
 public:
  explicit Datei(const std::string& name);
  Datei(const Datei&) = delete;
  Datei& operator=(const Datei&) = delete;
  ~Datei();

  [[nodiscard]] bool offen() const { return nummer >= 0; }
  // Why it could not be opened: errno of the open.
  [[nodiscard]] int oeffnungsFehler() const { return grund; }

  // Its size when it is a plain file, else 0.
  [[nodiscard]] std::size_t groesse() const;

  // As liesEtwas: as read(2), safe from signals and non-blocking inputs.
  ssize_t lies(char* ziel, std::size_t anzahl) const;

 private:
  int nummer;
  bool eigene;
  int grund;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_DATEI_H

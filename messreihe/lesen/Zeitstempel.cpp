#include "lesen/Zeitstempel.h"

namespace messreihe {

bool zeitspanne(std::string_view /*stempel*/, Spanne /*je*/, const std::string& /*format*/,
                std::string& /*spanne*/) {
  return false;
}

std::string keinZeitstempel(std::string_view stempel, const std::string& format) {
  return "„" + std::string(stempel) + "“ ist kein Zeitstempel" +
         (format.empty() ? std::string() : " im Format " + format);
}

const char* spannenName(Spanne je) {
  switch (je) {
    case Spanne::Stunde:
      return "Stunde";
    case Spanne::Tag:
      return "Tag";
    case Spanne::Woche:
      return "Woche";
    case Spanne::Monat:
      return "Monat";
    case Spanne::Jahr:
      break;
  }
  return "Jahr";
}

}  // namespace messreihe

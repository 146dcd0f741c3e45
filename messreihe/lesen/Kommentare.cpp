/*
 * Blanks comment lines in place, with the state kept between calls, so that a line or a quoted
 * field may run on into the next buffer.
 */
#include "lesen/Kommentare.h"

#include "lesen/Felder.h"

namespace messreihe {

void Kommentare::sieh(char* text, std::size_t laenge) {
  for (std::size_t i = 0; i < laenge; ++i) {
    const char zeichen = text[i];
    if (stand == Stand::Zeilenanfang) {
      if (zeichen == kommentar) {
        stand = Stand::Kommentar;
      } else if (zeichen != '\n' && !leerAmAnfang(zeichen, felderTrenner)) {
        stand = Stand::Inhalt;
      }
    }
    // No else: the comment byte that has just set this state is blanked too.
    if (stand == Stand::Kommentar) {
      if (zeichen == '\n') {
        stand = Stand::Zeilenanfang;
      } else {
        text[i] = ' ';
      }
    } else if (zeichen == '"') {
      inAnfuehrung = !inAnfuehrung;
    } else if (zeichen == '\n' && !inAnfuehrung) {
      stand = Stand::Zeilenanfang;
    }
  }
}

}  // namespace messreihe

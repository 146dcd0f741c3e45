#ifndef MESSREIHE_TESTS_BLATTPROBE_H
#define MESSREIHE_TESTS_BLATTPROBE_H

// A made sheet of many rows and its text worked out by hand, and the readings of a sheet in
// pieces and in one that the tests of the pieces compare.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Xlsxbau.h"
#include "basis/Helfer.h"
#include "mappe/Mappe.h"

namespace blattprobe {

using messreihe::Helferschar;
using messreihe::Mappenhilfe;

// The text of a workbook's sheet as a Mappe gives it, read as hilfe says, and after it
// "FEHLER: " and why it stopped.
inline std::string mappenText(int datei, const Mappenhilfe& hilfe, const std::string& wahl = "",
                              bool komma = false) {
  lseek(datei, 0, SEEK_SET);
  messreihe::Mappe mappe(messreihe::Mappenart::Xlsx, datei, "", wahl, komma, hilfe);
  std::string text;
  std::vector<char> block(std::size_t{1} << 16U);
  for (ssize_t n = 1; n > 0;) {
    n = mappe.lies(block.data(), block.size());
    if (n < 0) {
      return text + "FEHLER: " + mappe.fehler();
    }
    text.append(block.data(), static_cast<std::size_t>(n));
  }
  return text;
}

// Read in pieces of stueck bytes on helfer helpers (none: all on the calling thread).
inline std::string inStuecken(int datei, std::size_t stueck, std::size_t helfer,
                              const std::string& wahl = "", bool komma = false) {
  Helferschar schar(helfer);
  return mappenText(datei, Mappenhilfe{&schar, helfer, stueck}, wahl, komma);
}

inline std::string inEinem(int datei, const std::string& wahl = "", bool komma = false) {
  return mappenText(datei, Mappenhilfe{}, wahl, komma);
}

// Long texts compared, a failure shown where they part.
inline testing::AssertionResult gleich(const std::string& text, const std::string& erwartet) {
  if (text == erwartet) {
    return testing::AssertionSuccess();
  }
  const auto [hier, dort] =
      std::mismatch(text.begin(), text.end(), erwartet.begin(), erwartet.end());
  const auto stelle = static_cast<std::size_t>(hier - text.begin());
  const std::size_t von = stelle > 40 ? stelle - 40 : 0;
  return testing::AssertionFailure() << "the texts part at byte " << stelle << " of " << text.size()
                                     << " and " << erwartet.size() << ": '" << text.substr(von, 120)
                                     << "' against '" << erwartet.substr(von, 120) << "'";
}

// Row i of the made sheet, from 2 on: its number, a quarter of it written with a zero too
// many, a shared string by its parity, and an inline string.
inline std::string zeile(std::size_t i, const std::string& nummer) {
  const std::string r = std::to_string(i);
  const std::string viertel = std::to_string(i / 4) + (i % 4 == 1   ? ".250"
                                                       : i % 4 == 2 ? ".50"
                                                       : i % 4 == 3 ? ".750"
                                                                    : ".0");
  return "<row r='" + nummer + "' spans='1:4'><c r='A" + r + "' t='n'><v>" + r + "</v></c><c r='B" +
         r + "' s='0'><v>" + viertel + "</v></c><c r='C" + r + "' t='s'><v>" +
         std::to_string(i % 2) + "</v></c><c r='D" + r +
         "' t='inlineStr'><is><t>eine Bemerkung zur Messung mit der Nummer " + r +
         "</t></is></c></row>";
}

// What the reader is to write of that row, worked out by hand.
inline std::string zeilenText(std::size_t i) {
  const char* const viertel[] = {"", ".25", ".5", ".75"};
  return std::to_string(i) + "\t" + std::to_string(i / 4) + viertel[i % 4] + "\t" +
         (i % 2 == 0 ? "gerade" : "ungerade") + "\teine Bemerkung zur Messung mit der Nummer " +
         std::to_string(i) + "\n";
}

inline constexpr std::size_t kZeilen = 20000;  // some 1.3 MB of text: more than one step writes
inline constexpr const char* kTexte = "<si><t>gerade</t></si><si><t>ungerade</t></si>";

// A sheet of kZeilen rows, a header first; row bei (from 2) replaced by anders where given,
// einschub before it.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the row, then what goes in its place
inline std::string gemachtesBlatt(std::size_t bei = 0, const std::string& anders = "",
                                  const std::string& einschub = "") {
  std::string zeilen =
      "<row r='1'><c r='A1' t='inlineStr'><is><t>Nummer</t></is></c><c r='B1' "
      "t='inlineStr'><is><t>Viertel</t></is></c></row>";
  for (std::size_t i = 2; i <= kZeilen; ++i) {
    if (i == bei) {
      zeilen += einschub;
    }
    zeilen += i == bei && !anders.empty() ? anders : zeile(i, std::to_string(i));
  }
  return blattAus(zeilen);
}

inline std::string gemachterText(std::size_t bis = kZeilen) {
  std::string text = "Nummer\tViertel\n";
  for (std::size_t i = 2; i <= bis; ++i) {
    text += zeilenText(i);
  }
  return text;
}

}  // namespace blattprobe

#endif  // MESSREIHE_TESTS_BLATTPROBE_H

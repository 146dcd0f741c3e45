#ifndef MESSREIHE_MAPPE_ZEILENKOPF_H
#define MESSREIHE_MAPPE_ZEILENKOPF_H

#include <string>
#include <string_view>

namespace messreihe {

// A piece of a sheet's rows with each row's start tag cut down to its r attribute, the one a
// sheet's reader takes of it, and each cell's without a style 0 and a type n, which the reader
// takes as it takes their absence: LibreOffice writes six more to every row and both to every
// cell, more than half of the work of the parser. Only a tag plainly written is cut: attributes of
// letters alone, none twice, none of xml..., values in double quotes of printable ASCII but '<' and
// '&', blanks between them, no line end; any other is left as it is, for the parser to judge. So a
// piece that parses cut would parse whole, and gives the same rows, on the same lines. zeilenTag:
// "<row", with the sheetData's prefix.
void kuerzeZeilenkoepfe(std::string_view xml, std::string_view zeilenTag, std::string& ziel);

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_ZEILENKOPF_H

#ifndef MESSREIHE_MAPPE_ZEILENKOPF_H
#define MESSREIHE_MAPPE_ZEILENKOPF_H

#include <cstddef>
#include <string>
#include <string_view>

namespace messreihe {

// A piece of a sheet's rows with each row's start tag cut down to its r attribute, the one a
// sheet's reader takes of it, and each cell's without a style 0 and a type n, which the reader
// takes as it takes their absence, and without its r where it names the column the reader is at
// anyway (the one after the cell before, A after a row's start): LibreOffice writes six more to
// every row and three to every cell, more than half of the work of the parser. Only a tag
// plainly written is cut: attributes of letters alone, none twice, none of xml..., values in
// double quotes of printable ASCII but '<' and '&', blanks between them, no line end; any other
// is left as it is, for the parser to judge, and where it may move the column (a row's or a
// cell's tag not cut), r is kept up to the next row cut. So a piece that parses cut would parse
// whole, and gives the same rows, on the same lines. zeilenTag: "<row", with the sheetData's
// prefix. False, ziel then of no use, where a '<' in the piece starts a comment, a CDATA section,
// a processing instruction or a DOCTYPE: in those a "<row" is no tag.
bool kuerzeZeilenkoepfe(std::string_view xml, std::string_view zeilenTag, std::string& ziel);

// A cell reference's column (B2: 1), as a sheet's reader takes it, and whether it had one.
bool spalteAusBezug(std::string_view bezug, std::size_t& spalte);

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_ZEILENKOPF_H

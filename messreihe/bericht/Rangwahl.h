#ifndef MESSREIHE_BERICHT_RANGWAHL_H
#define MESSREIHE_BERICHT_RANGWAHL_H

#include <cstddef>
#include <vector>

namespace messreihe {

class Helferschar;

// A class of at most so many values (a MiB of them) is gathered and sorted rather than counted
// once more.
constexpr std::size_t kSammelnBis = std::size_t{1} << 17U;

// The values at the ranks raenge (from 0, ascending, each once, each below werte.size()) of
// werte in order, where -0 comes before +0: each value as it stands in the series, bit for bit.
// Found in passes over the values on up to helfer helpers from schar: counted into classes of
// their order-preserving integer form, a class that holds a rank counted into finer classes by
// the next pass, and one of at most sammelnBis values gathered and sorted. A test passes a
// smaller sammelnBis, down to 0, to have a small series counted down to single values.
std::vector<double> rangwerte(Helferschar& schar, const std::vector<double>& werte,
                              const std::vector<std::size_t>& raenge, std::size_t helfer,
                              std::size_t sammelnBis = kSammelnBis);

// The quantiles at the probabilities p (from 0 to 1) as R's default (type 7) has them: with
// h = (n - 1) p, the value of rank floor(h) plus (h - floor(h)) times the step to the next one.
// The ranks are found by selection on up to helfer helper threads (from schar), in passes over
// the values: they are counted into classes of their order-preserving integer form, a class
// that holds a rank is counted into finer classes by the next pass, and one of few values is
// gathered and sorted. So the work is bounded whatever the values and their order; for many p,
// it grows with the classes that hold their ranks. Not for an empty series.
std::vector<double> quantile(Helferschar& schar, const std::vector<double>& werte,
                             const std::vector<double>& p, std::size_t helfer);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_RANGWAHL_H

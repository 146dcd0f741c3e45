// Writes COUNT values, one a line, in an order built against std::nth_element: COUNT - 1
// neighbouring doubles from 1 on (so that a selection by classes of their bits finds them all in
// one class) and, last, one far value, 1e150. The order is McIlroy's adversary ("A Killer
// Adversary for Quicksort", 1999): nth_element runs on positions whose values are decided only
// as its comparisons need them, each time against the candidate for a pivot, so that every
// partition cuts off as little as it can. It runs for each rank that the quartiles, the median
// and the extremes need, in the order a selection asks for them.
//
// usage: Gegenfolge [COUNT]   (ten million unless given)

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

int main(int argc, char** argv) {
  const std::size_t anzahl = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
  if (anzahl < 2) {
    return 1;
  }
  const std::size_t m = anzahl - 1;
  const std::size_t gas = m;  // not decided yet: above every value decided
  std::vector<std::size_t> wert(m, gas);
  std::size_t naechster = 0;
  std::size_t kandidat = 0;
  const auto kleiner = [&](std::size_t a, std::size_t b) {
    if (wert[a] == gas && wert[b] == gas) {
      wert[a == kandidat ? a : b] = naechster++;
    }
    if (wert[a] == gas) {
      kandidat = a;
    } else if (wert[b] == gas) {
      kandidat = b;
    }
    return wert[a] < wert[b];
  };
  std::vector<std::size_t> stellen(m);
  std::iota(stellen.begin(), stellen.end(), std::size_t{0});
  for (const double p : {0.0, 0.25, 0.5, 0.75}) {
    const auto unten = static_cast<std::size_t>(std::floor(static_cast<double>(anzahl - 1) * p));
    for (const std::size_t rang : {unten, unten + 1}) {
      if (rang < m) {
        std::nth_element(stellen.begin(), stellen.begin() + static_cast<std::ptrdiff_t>(rang),
                         stellen.end(), kleiner);
      }
    }
  }
  for (std::size_t& w : wert) {
    if (w == gas) {
      w = naechster++;
    }
  }
  for (const std::size_t w : wert) {
    std::printf("%.17g\n", 1 + std::ldexp(static_cast<double>(w), -52));
  }
  std::printf("1e150\n");
  return 0;
}

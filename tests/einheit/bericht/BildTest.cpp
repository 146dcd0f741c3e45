// The picture's SVG: its frame, bars and marks at places worked out by hand, and its text as XML
// wants it. The picture as a whole is parsed and rendered by tests/Bild.sh.

#include <basis/Helfer.h>
#include <bericht/Bild.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The report's values in 4 classes from 0 to 8, each 630 / 4 = 157.5 pixels wide from x = 70;
// the counts' axis from 0 to 2 over 190 pixels up from y = 260.
TEST(Bild, PlacesBarsAndMarksOnTheAxes) {
  messreihe::Helferschar helferschar(1);
  const messreihe::Histogramm histogramm(helferschar, 1, {1, 7, 3.2, 1.5}, 3);
  const messreihe::Lage lage{1, 1.375, 2.35, 4.15, 7, 3.175};
  const std::string svg = messreihe::svgBild(
      {{R"(Reihe <a> & "b")", &histogramm, lage}, {"zwei", &histogramm, lage}}, 6);
  const char* const kasten =
      "Boxplot: Minimum 1, Quartile 1.375 und 4.15, Median 2.35, Maximum 7; \xe2\x97\x86 "
      "Mittelwert 3.175";
  for (const char* teil : {
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"",
           R"(height="740.0" viewBox="0 0 720.0 740.0")",  // two series of 370 pixels
           "<title>Reihe &lt;a&gt; &amp; &quot;b&quot;; zwei</title>",
           "<g transform=\"translate(0,370.0)\">\n<title>zwei</title>",
           R"(<rect x="70.0" y="70.0" width="157.5" height="190.0"><title>[0, 2): 2</title>)",
           R"(<rect x="227.5" y="165.0" width="157.5" height="95.0"><title>[2, 4): 1</title>)",
           R"(<rect x="385.0" y="260.0" width="157.5" height="0.0"><title>[4, 6): 0</title>)",
           R"(<rect x="542.5" y="165.0" width="157.5" height="95.0"><title>[6, 8]: 1</title>)",
           // The value axis's ticks at the bounds, the count axis's at 0, 1 and 2.
           R"(<text x="542.5" y="278.0" text-anchor="middle">6</text>)",
           R"(<text x="62.0" y="169.0" text-anchor="end">1</text>)",
           // The median at 70 + 2.35 / 8 * 630 = 255.06, the mean at 70 + 3.175 / 8 * 630 = 320.03.
           R"(<line x1="255.1" y1="50.0" x2="255.1" y2="260.0")",
           ">Median 2.35</text>",
           R"(<line x1="320.0" y1="64.0" x2="320.0" y2="260.0")",
           ">Mittelwert 3.175</text>",
           // The box from the quartiles at 70 + 1.375 / 8 * 630 = 178.28 and 396.81.
           R"(<rect x="178.3" y="300.0" width="218.5" height="20")",
           kasten,
       }) {
    EXPECT_NE(svg.find(teil), std::string::npos) << teil;
  }
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(Bild, EscapesTextForXml) {
  struct Fall {
    const char* name;
    std::string text;
    std::string xml;
  };
  const std::string ersatz = "\xef\xbf\xbd";  // U+FFFD
  const Fall faelle[] = {
      {"markup", R"(a&b<c>"d')", "a&amp;b&lt;c&gt;&quot;d&apos;"},
      {"UTF-8, tab and line ends as they are",
       "T in \xc2\xb0"
       "C\t\r\n",
       "T in \xc2\xb0"
       "C\t\r\n"},
      {"a control character",
       std::string("a\x01"
                   "b\0c",
                   5),
       "a" + ersatz + "b" + ersatz + "c"},
      {"no UTF-8", "\xff\xc3", ersatz + ersatz},
      {"U+FFFE and U+FFFF", "\xef\xbf\xbe\xef\xbf\xbf", ersatz + ersatz},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(messreihe::xmlText(fall.text), fall.xml);
  }
}

}  // namespace

// The help text names the limits the program has, not copies of them.

#include <gtest/gtest.h>
#include <kommando/Hilfe.h>

#include <string>

namespace {

TEST(Hilfe, NamesTheLimitsAndTheStatus) {
  const std::string text = messreihe::hilfe();
  EXPECT_EQ(text.rfind("Aufruf: messreihe [OPTION]... [DATEI]...\n", 0), 0U);
  EXPECT_NE(text.find("Zahlen mit N gültigen Stellen (1 bis 17) statt 6\n"), std::string::npos);
  EXPECT_NE(text.find("gleich breiten Klassen (1 bis 1000; ohne KLASSEN nach\n"),
            std::string::npos);
  const std::string status =
      "\nStatus: 0 bei Erfolg, 1 bei einem Fehler, 2 bei einer falschen Option.\n";
  ASSERT_GT(text.size(), status.size());
  EXPECT_EQ(text.substr(text.size() - status.size()), status);
}

}  // namespace

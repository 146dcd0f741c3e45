// A main for the fuzz target without libFuzzer: runs LLVMFuzzerTestOneInput once on each file
// named, and on each file in each folder named, so that the seed corpus runs as a test under
// any compiler. A failed check aborts, as under libFuzzer; the status is 1 when a file or a
// folder cannot be read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

namespace {

bool spieleAb(const std::filesystem::path& datei) {
  std::ifstream strom(datei, std::ios::binary);
  const std::string inhalt((std::istreambuf_iterator<char>(strom)),
                           std::istreambuf_iterator<char>());
  if (!strom.good() && !strom.eof()) {
    std::fprintf(stderr, "cannot read %s\n", datei.c_str());
    return false;
  }
  const std::vector<std::uint8_t> daten(inhalt.begin(), inhalt.end());
  LLVMFuzzerTestOneInput(daten.data(), daten.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int gespielt = 0;
  bool gelesen = true;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path pfad(argv[i]);
    std::error_code fehler;
    if (!std::filesystem::is_directory(pfad, fehler)) {
      gelesen = spieleAb(pfad) && gelesen;
      ++gespielt;
      continue;
    }
    for (const auto& eintrag : std::filesystem::directory_iterator(pfad, fehler)) {
      if (eintrag.is_regular_file()) {
        gelesen = spieleAb(eintrag.path()) && gelesen;
        ++gespielt;
      }
    }
    gelesen = gelesen && !fehler;
  }
  std::printf("%d inputs replayed\n", gespielt);
  return gelesen && gespielt > 0 ? 0 : 1;
}

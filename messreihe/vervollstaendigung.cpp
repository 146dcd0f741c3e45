// messreihe-vervollstaendigung FILE: writes messreihe's bash completion, made from its table of
// options, to FILE. The build runs it, and the completion is installed from the build tree, so
// that bash offers what the program takes without starting it on each Tab.

#include "kommando/Vervollstaendigung.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "kommando/Optionstabelle.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Aufruf: messreihe-vervollstaendigung DATEI\n", stderr);
    return 2;
  }
  const std::string skript = messreihe::vervollstaendigung(messreihe::optionstabelle());
  std::ofstream datei(argv[1], std::ios::binary | std::ios::trunc);
  datei << skript;
  datei.close();
  if (!datei) {
    std::fprintf(stderr, "messreihe-vervollstaendigung: %s nicht geschrieben\n", argv[1]);
    return 1;
  }
  return 0;
}

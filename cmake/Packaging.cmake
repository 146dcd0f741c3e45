# The Debian packages: messwerte (both programs, their manual pages, the bash completion) and
# libmesswerte-dev (the headers, the CMake package and the .pc file), each with the copyright
# file and changelog Debian wants in /usr/share/doc/<package>. Built by `cpack --preset package`.

set(maintainer "The messwerte developers <messwerte@example.org>")
set(debian_dir "${PROJECT_BINARY_DIR}/debian")

# copyright, in Debian's machine-readable format, with the licence's text from LICENSE.
file(STRINGS LICENSE licence_lines)
list(SUBLIST licence_lines 4 -1 licence_lines)  # past the title and the copyright line
set(licence "")
foreach(line IN LISTS licence_lines)
  if(line STREQUAL "")
    string(APPEND licence " .\n")
  else()
    string(APPEND licence " ${line}\n")
  endif()
endforeach()
file(
  WRITE "${debian_dir}/copyright"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: messwerte\n\n"
  "Files: *\n"
  "Copyright: 2026 The messwerte developers\n"
  "License: Expat\n${licence}")

# changelog, in Debian's format: one entry a version of CHANGELOG.md, which tells the detail and
# is installed beside it.
file(STRINGS CHANGELOG.md versions REGEX "^## \\[[0-9.]+\\] - [0-9-]+$")
set(changelog "")
# Each entry is dated at the start of its day, or an hour before the newer one where both are of
# one day, so that the entries stay in order and no stamp lies in the future on the day of a
# release: files dated later than the clock make every build that depends on them stale for ever.
set(epoch "")
foreach(heading IN LISTS versions)
  string(REGEX REPLACE "^## \\[([0-9.]+)\\] - ([0-9-]+)$" "\\1;\\2" parts "${heading}")
  list(GET parts 0 version)
  list(GET parts 1 day)
  execute_process(COMMAND date -u -d "${day}" +%s OUTPUT_VARIABLE midnight
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(stamp ${midnight})
  if(NOT epoch STREQUAL "" AND stamp GREATER_EQUAL newer)
    math(EXPR stamp "${newer} - 3600")
  endif()
  set(newer ${stamp})
  execute_process(COMMAND date -u -R -d "@${stamp}" OUTPUT_VARIABLE date
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(epoch STREQUAL "")
    # Every time stamp in the packages is the newest entry's, as dpkg-buildpackage has it, so
    # two builds of one source give the same bytes.
    set(epoch ${stamp})
  endif()
  string(APPEND changelog "messwerte (${version}) unstable; urgency=medium\n\n"
         "  * Release ${version}; CHANGELOG.md in this folder says what it brought.\n\n"
         " -- ${maintainer}  ${date}\n\n")
endforeach()
file(WRITE "${debian_dir}/changelog" "${changelog}")
messwerte_gzip(debian_changelog "${debian_dir}/changelog")

foreach(component IN ITEMS runtime development)
  set(package messwerte)
  if(component STREQUAL "development")
    set(package libmesswerte-dev)
  endif()
  install(FILES "${debian_dir}/copyright" ${debian_changelog} CHANGELOG.md
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}" COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME messwerte)
set(CPACK_PACKAGE_VENDOR "The messwerte developers")
# CPack puts a summary of its own before each package's description unless it is its default;
# so it is the default, and each description's first line is that package's synopsis.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Both packages serve other architectures as they are: the programs' interface is the command
# line, the library's files are the same everywhere. CPack knows no Multi-Arch field, so it
# follows Priority's line.
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional\nMulti-Arch: foreign")
# cpack reads this when it runs; a SOURCE_DATE_EPOCH given from outside wins.
file(WRITE "${debian_dir}/CPackProject.cmake"
     "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${epoch})\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE "${debian_dir}/CPackProject.cmake")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME messwerte)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION science)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# A synopsis, then the extended description in lines of at most 80 columns.
string(CONCAT CPACK_DEBIAN_RUNTIME_DESCRIPTION
       "count, mean and spread of measured values\n"
       "messreihe reads measured values from files or standard input, plain lists or\n"
       "German CSV with a decimal comma, and writes their count, the values, their mean\n"
       "and their spread, with a histogram if asked; it refuses bad input with file and\n"
       "line. messwerte prints the same report for four fixed values.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libmesswerte-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_ARCHITECTURE all)
string(CONCAT CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
       "header-only C++ library of a measurement series and its statistics\n"
       "Messwerte keeps measured values in insertion order and hands out a copy as an\n"
       "array; MesswerteA adds their mean and their spread. The package holds the\n"
       "headers, a CMake package for find_package(Messwerte) and a pkg-config file.")

include(CPack)

# Installs the built project into a fresh prefix and checks what a user of it gets: the files,
# the installed program, the manual page, and the consumer project in tests/consumer built
# against the package with find_package, with add_subdirectory and with pkg-config.
#
# Takes -D SOURCE_DIR, BUILD_DIR, WORK_DIR, GENERATOR, MAKE_PROGRAM, CXX_COMPILER, BINDIR,
# INCLUDEDIR, LIBDIR, MANDIR, VERSION (the project's), and optionally PKG_CONFIG and MAN (the
# tools' paths).
cmake_minimum_required(VERSION 3.25)

# Runs a command and fails with its output unless it succeeds; leaves its standard output and
# standard error in out and err.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE stdout
                  ERROR_VARIABLE stderr)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${result}): ${command}\n${stdout}${stderr}")
  endif()
  set(out "${stdout}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
endfunction()

function(expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}:\n${actual}\nexpected:\n${expected}")
  endif()
endfunction()

# For 2 4 4 4 5 5 7 9: the sum is 40, the squared deviations 32, sqrt(32) / 8 = 0.7071068.
set(consumer_output "Anzahl: 8\nMittelwert: 5\nStreuung: 0.707107\n")
file(READ "${SOURCE_DIR}/tests/report.txt" report)

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

foreach(
  file IN
  ITEMS "${BINDIR}/messwerte"
        "${BINDIR}/messreihe"
        "${INCLUDEDIR}/messwerte/Messwerte.h"
        "${INCLUDEDIR}/messwerte/MesswerteA.h"
        "${LIBDIR}/cmake/Messwerte/MesswerteConfig.cmake"
        "${LIBDIR}/cmake/Messwerte/MesswerteConfigVersion.cmake"
        "${LIBDIR}/cmake/Messwerte/MesswerteTargets.cmake"
        "${LIBDIR}/pkgconfig/messwerte.pc"
        "${MANDIR}/de/man1/messwerte.1"
        "${MANDIR}/de/man1/messreihe.1"
        "${MANDIR}/man1/messwerte.1"
        "${MANDIR}/man1/messreihe.1"
        "share/bash-completion/completions/messreihe")
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

run("${prefix}/${BINDIR}/messwerte")
expect_equal("installed program" "${out}" "${report}")
file(WRITE "${WORK_DIR}/werte.txt" "1 7 3.2 1.5\n")
run("${prefix}/${BINDIR}/messreihe" "${WORK_DIR}/werte.txt")
expect_equal("installed messreihe" "${out}" "${report}")

set(configure_consumer "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/consumer" -G "${GENERATOR}"
                       "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
if(MAKE_PROGRAM)
  list(APPEND configure_consumer "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
endif()

# The installed package, found the way a downstream project finds it; and it must be this one,
# not another copy elsewhere on the machine.
set(found "${WORK_DIR}/find-package")
set(package_dir "${prefix}/${LIBDIR}/cmake/Messwerte")
run(${configure_consumer} -B "${found}" "-DMesswerte_DIR=${package_dir}")
run("${CMAKE_COMMAND}" --build "${found}")
run("${found}/consumer")
expect_equal("consumer through find_package" "${out}" "${consumer_output}")
file(STRINGS "${found}/messwerte-found.txt" found_package)
list(GET found_package 0 found_version)
list(GET found_package 1 found_dir)
expect_equal("version find_package found" "${found_version}" "${VERSION}")
file(REAL_PATH "${found_dir}" found_dir)
file(REAL_PATH "${package_dir}" package_dir)
expect_equal("package find_package found" "${found_dir}" "${package_dir}")

# A component the package does not have fails find_package(... REQUIRED COMPONENTS).
execute_process(COMMAND ${configure_consumer} -B "${WORK_DIR}/components"
                        "-DMesswerte_DIR=${package_dir}" -DMESSWERTE_COMPONENTS=foo
                RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
if(result EQUAL 0 OR NOT stderr MATCHES "Messwerte has no component foo")
  message(FATAL_ERROR "find_package(Messwerte REQUIRED COMPONENTS foo) did not fail so:\n"
                      "${stdout}${stderr}")
endif()

# The manual pages carry the project's version.
foreach(page IN ITEMS messwerte messreihe)
  file(STRINGS "${prefix}/${MANDIR}/man1/${page}.1" title REGEX "^\\.TH ")
  if(NOT title MATCHES "\"${page} ${VERSION}\"")
    message(FATAL_ERROR "${page}(1) is not of version ${VERSION}: ${title}")
  endif()
endforeach()

# The source tree, embedded: the library, and none of the project's programs or tests.
set(embedded "${WORK_DIR}/add-subdirectory")
run(${configure_consumer} -B "${embedded}" "-DMESSWERTE_SOURCE_DIR=${SOURCE_DIR}")
run("${CMAKE_COMMAND}" --build "${embedded}")
run("${embedded}/consumer")
expect_equal("consumer through add_subdirectory" "${out}" "${consumer_output}")
foreach(folder IN ITEMS app tests bench)
  if(EXISTS "${embedded}/messwerte/${folder}")
    message(FATAL_ERROR "embedding messwerte also configured its ${folder}/")
  endif()
endforeach()

if(NOT PKG_CONFIG)
  message(STATUS "pkg-config not found: the .pc file is not checked")
else()
  set(ENV{PKG_CONFIG_PATH} "${prefix}/${LIBDIR}/pkgconfig")
  run("${PKG_CONFIG}" --modversion messwerte)
  string(STRIP "${out}" pc_version)
  expect_equal("pkg-config --modversion messwerte" "${pc_version}" "${VERSION}")
  run("${PKG_CONFIG}" --cflags messwerte)
  string(STRIP "${out}" cflags)
  separate_arguments(cflags UNIX_COMMAND "${cflags}")
  set(include_dirs "")
  foreach(flag IN LISTS cflags)
    string(REGEX REPLACE "^-I" "" include_dir "${flag}")
    file(REAL_PATH "${include_dir}" include_dir)
    list(APPEND include_dirs "${include_dir}")
  endforeach()
  file(REAL_PATH "${prefix}/${INCLUDEDIR}" expected_dir)
  expect_equal("pkg-config --cflags messwerte, resolved" "${include_dirs}"
               "${expected_dir};${expected_dir}/messwerte")

  run("${CXX_COMPILER}" -std=c++17 ${cflags} "${SOURCE_DIR}/tests/consumer/main.cpp" -o
      "${WORK_DIR}/pkg-config-consumer")
  run("${WORK_DIR}/pkg-config-consumer")
  expect_equal("consumer through pkg-config" "${out}" "${consumer_output}")

  # Absolute install dirs, as Fedora-style and Nix builds pass them: the .pc file must name
  # them, since it cannot find them from where it lies.
  # Outside the source tree, where CMake refuses an absolute include dir of the package.
  string(RANDOM LENGTH 8 tag)
  set(absolute "/tmp/messwerte-absolute-${tag}")
  set(configure_project "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${absolute}/build" -G
                        "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
  if(MAKE_PROGRAM)
    list(APPEND configure_project "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
  endif()
  run(${configure_project} "-DCMAKE_INSTALL_PREFIX=${absolute}/usr"
      "-DCMAKE_INSTALL_LIBDIR=${absolute}/usr/lib64" "-DCMAKE_INSTALL_INCLUDEDIR=${absolute}/inc"
      -DMESSWERTE_BUILD_PROGRAM=OFF -DMESSWERTE_BUILD_TESTS=OFF -DMESSWERTE_BUILD_BENCHMARKS=OFF)
  run("${CMAKE_COMMAND}" --install "${absolute}/build")
  set(ENV{PKG_CONFIG_PATH} "${absolute}/usr/lib64/pkgconfig")
  run("${PKG_CONFIG}" --cflags messwerte)
  string(STRIP "${out}" cflags)
  expect_equal("pkg-config --cflags messwerte, absolute dirs" "${cflags}"
               "-I${absolute}/inc -I${absolute}/inc/messwerte")
  if(NOT EXISTS "${absolute}/inc/messwerte/MesswerteA.h")
    message(FATAL_ERROR "not installed: ${absolute}/inc/messwerte/MesswerteA.h")
  endif()
  file(REMOVE_RECURSE "${absolute}")
endif()

if(NOT MAN)
  message(STATUS "man not found: the manual page is not rendered")
else()
  set(ENV{MANWIDTH} 80)
  foreach(page IN ITEMS messwerte messreihe)
    run("${MAN}" --warnings -l "${prefix}/${MANDIR}/man1/${page}.1")
    expect_equal("warnings from man for ${page}(1)" "${err}" "")
    if(NOT out MATCHES "Mittelwert")
      message(FATAL_ERROR "the manual page ${page}(1) does not render:\n${out}")
    endif()
    # The German page, found from man1 under a locale of any other language.
    set(ENV{MANPATH} "${prefix}/${MANDIR}")
    set(ENV{LC_ALL} C.UTF-8)
    run("${MAN}" -w ${page})
    file(REAL_PATH "${prefix}/${MANDIR}/de/man1/${page}.1" expected_page)
    string(STRIP "${out}" found_page)
    file(REAL_PATH "${found_page}" found_page)
    expect_equal("man -w ${page} under C.UTF-8" "${found_page}" "${expected_page}")
    unset(ENV{LC_ALL})
    unset(ENV{MANPATH})
  endforeach()
endif()

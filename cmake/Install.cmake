include(CMakePackageConfigHelpers)

# Compresses files as Debian wants them (gzip -9n: no name, no time stamp); out names the .gz files.
function(messwerte_gzip out)
  find_program(MESSWERTE_GZIP gzip REQUIRED)
  set(packed "")
  foreach(file IN LISTS ARGN)
    execute_process(COMMAND "${MESSWERTE_GZIP}" -9nc "${file}" OUTPUT_FILE "${file}.gz"
                    COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND packed "${file}.gz")
  endforeach()
  set(${out} "${packed}" PARENT_SCOPE)
endfunction()

if(MESSWERTE_DEBIAN_PACKAGES)
  # The library is the same on every architecture, so its package files live in share/, where
  # find_package and pkg-config look as well, and the package can be Architecture: all.
  set(MESSWERTE_CMAKE_DIR "${CMAKE_INSTALL_DATADIR}/cmake/Messwerte")
  set(MESSWERTE_PC_DIR "${CMAKE_INSTALL_DATADIR}/pkgconfig")
else()
  set(MESSWERTE_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Messwerte")
  set(MESSWERTE_PC_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
endif()

# Two components, which the Debian packages follow: the programs (runtime) and the library with
# its CMake package and .pc file (development).
install(TARGETS messwerte EXPORT MesswerteTargets COMPONENT development)
install(FILES ${MESSWERTE_HEADERS} DESTINATION "${MESSWERTE_INSTALL_INCLUDEDIR}"
        COMPONENT development)
install(
  EXPORT MesswerteTargets
  NAMESPACE messwerte::
  DESTINATION "${MESSWERTE_CMAKE_DIR}"
  COMPONENT development)

write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/MesswerteConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion
  ARCH_INDEPENDENT)
configure_package_config_file(cmake/MesswerteConfig.cmake.in "${PROJECT_BINARY_DIR}/MesswerteConfig.cmake"
                              INSTALL_DESTINATION "${MESSWERTE_CMAKE_DIR}")
install(FILES "${PROJECT_BINARY_DIR}/MesswerteConfig.cmake"
              "${PROJECT_BINARY_DIR}/MesswerteConfigVersion.cmake"
        DESTINATION "${MESSWERTE_CMAKE_DIR}" COMPONENT development)

if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  # Absolute install dirs (as Fedora-style and Nix builds pass them) fix where the files go, so
  # the .pc file names them as they are.
  set(MESSWERTE_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(MESSWERTE_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  # Otherwise the .pc file finds its prefix from where it lies, so it stays right when the
  # prefix is only chosen at install time (cmake --install --prefix) or the tree is moved.
  file(RELATIVE_PATH to_prefix "/prefix/${MESSWERTE_PC_DIR}" "/prefix")
  string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
  set(MESSWERTE_PC_PREFIX "\${pcfiledir}/${to_prefix}")
  set(MESSWERTE_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(cmake/messwerte.pc.in "${PROJECT_BINARY_DIR}/messwerte.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/messwerte.pc" DESTINATION "${MESSWERTE_PC_DIR}"
        COMPONENT development)

if(MESSWERTE_BUILD_PROGRAM)
  set(programs messwerte-report)
  if(TARGET messreihe)  # not without Boost.Math
    list(APPEND programs messreihe)
  endif()
  install(TARGETS ${programs} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT runtime)
  # The manual pages take their version from the project.
  configure_file(app/messwerte.1.in "${PROJECT_BINARY_DIR}/man/messwerte.1" @ONLY)
  configure_file(messreihe/messreihe.1.in "${PROJECT_BINARY_DIR}/man/messreihe.1" @ONLY)
  set(manual_pages "${PROJECT_BINARY_DIR}/man/messwerte.1" "${PROJECT_BINARY_DIR}/man/messreihe.1")
  if(MESSWERTE_DEBIAN_PACKAGES)
    messwerte_gzip(manual_pages ${manual_pages})
  endif()
  # The pages are German, so they lie where German pages do (man-db formats them as German, and
  # lintian does not read them as misspelt English); man1, which every other language falls back
  # on, links to them.
  install(FILES ${manual_pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/de/man1" COMPONENT runtime)
  file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/man/man1")
  foreach(page IN LISTS manual_pages)
    cmake_path(GET page FILENAME name)
    file(CREATE_LINK "../de/man1/${name}" "${PROJECT_BINARY_DIR}/man/man1/${name}" SYMBOLIC)
    install(FILES "${PROJECT_BINARY_DIR}/man/man1/${name}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
            COMPONENT runtime)
  endforeach()
  if(TARGET messreihe)  # the completion is made from its table of options
    install(FILES "${PROJECT_BINARY_DIR}/messreihe/completion.bash"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME messreihe
            COMPONENT runtime)
  endif()
endif()

if(MESSWERTE_DEBIAN_PACKAGES)
  include(cmake/Packaging.cmake)
else()
  install(FILES LICENSE CHANGELOG.md DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT runtime)
endif()

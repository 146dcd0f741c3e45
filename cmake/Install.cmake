include(CMakePackageConfigHelpers)

set(MESSWERTE_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Messwerte")

install(TARGETS messwerte EXPORT MesswerteTargets)
install(FILES ${MESSWERTE_HEADERS} DESTINATION "${MESSWERTE_INSTALL_INCLUDEDIR}")
install(
  EXPORT MesswerteTargets
  NAMESPACE messwerte::
  DESTINATION "${MESSWERTE_CMAKE_DIR}")

write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/MesswerteConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion
  ARCH_INDEPENDENT)
install(FILES cmake/MesswerteConfig.cmake "${PROJECT_BINARY_DIR}/MesswerteConfigVersion.cmake"
        DESTINATION "${MESSWERTE_CMAKE_DIR}")

set(MESSWERTE_PC_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  # Absolute install dirs (as Fedora-style and Nix builds pass them) fix where the files go, so
  # the .pc file names them as they are.
  set(MESSWERTE_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(MESSWERTE_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}/messwerte")
else()
  # Otherwise the .pc file finds its prefix from where it lies, so it stays right when the
  # prefix is only chosen at install time (cmake --install --prefix) or the tree is moved.
  file(RELATIVE_PATH to_prefix "/prefix/${MESSWERTE_PC_DIR}" "/prefix")
  string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
  set(MESSWERTE_PC_PREFIX "\${pcfiledir}/${to_prefix}")
  set(MESSWERTE_PC_INCLUDEDIR "\${prefix}/${MESSWERTE_INSTALL_INCLUDEDIR}")
endif()
configure_file(cmake/messwerte.pc.in "${PROJECT_BINARY_DIR}/messwerte.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/messwerte.pc" DESTINATION "${MESSWERTE_PC_DIR}")

if(MESSWERTE_BUILD_PROGRAM)
  install(TARGETS messwerte-report messreihe RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  # The manual pages take their version from the project.
  configure_file(app/messwerte.1.in "${PROJECT_BINARY_DIR}/man/messwerte.1" @ONLY)
  configure_file(messreihe/messreihe.1.in "${PROJECT_BINARY_DIR}/man/messreihe.1" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/man/messwerte.1" "${PROJECT_BINARY_DIR}/man/messreihe.1"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()

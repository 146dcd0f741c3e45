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

# The .pc file finds its prefix from where it lies, so it stays right when the prefix is only
# chosen at install time (cmake --install --prefix) or the tree is moved.
set(MESSWERTE_PC_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
file(RELATIVE_PATH MESSWERTE_PC_TO_PREFIX "/prefix/${MESSWERTE_PC_DIR}" "/prefix")
string(REGEX REPLACE "/$" "" MESSWERTE_PC_TO_PREFIX "${MESSWERTE_PC_TO_PREFIX}")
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

# Static checks that are not part of compiling, each over every C++ file of the source tree:
# cppcheck, a formatting check, and a check that clang-tidy, which runs while the lint preset
# compiles, sees every .cpp file.

find_program(MESSWERTE_CPPCHECK cppcheck)
if(MESSWERTE_CPPCHECK)
  add_custom_target(
    cppcheck
    COMMAND "${CMAKE_COMMAND}" -D "CPPCHECK=${MESSWERTE_CPPCHECK}" -D
            "SOURCE_DIR=${PROJECT_SOURCE_DIR}" -P "${PROJECT_SOURCE_DIR}/cmake/RunCppcheck.cmake"
    COMMENT "cppcheck on every C++ file"
    VERBATIM)
endif()

find_program(MESSWERTE_CLANG_FORMAT clang-format)
if(MESSWERTE_CLANG_FORMAT)
  add_custom_target(
    format-check
    COMMAND "${CMAKE_COMMAND}" -D "CLANG_FORMAT=${MESSWERTE_CLANG_FORMAT}" -D
            "SOURCE_DIR=${PROJECT_SOURCE_DIR}" -P "${PROJECT_SOURCE_DIR}/cmake/CheckFormat.cmake"
    COMMENT "clang-format check of every C++ file"
    VERBATIM)
endif()

if(CMAKE_EXPORT_COMPILE_COMMANDS)
  add_custom_target(
    tidy-coverage
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}" -D
            "BUILD_DIR=${PROJECT_BINARY_DIR}" -P "${PROJECT_SOURCE_DIR}/cmake/CheckTidyCoverage.cmake"
    COMMENT "every .cpp file compiled by the lint build"
    VERBATIM)
endif()

# Static checks that are not part of compiling: cppcheck over the library and the program, and
# a formatting check over every C++ file. clang-tidy runs during the build of the lint preset.

find_program(MESSWERTE_CPPCHECK cppcheck)
if(MESSWERTE_CPPCHECK)
  add_custom_target(
    cppcheck
    COMMAND
      "${MESSWERTE_CPPCHECK}" --enable=warning,performance,portability --error-exitcode=1
      --inline-suppr --language=c++ --std=c++17 --quiet -I "${PROJECT_SOURCE_DIR}/include"
      ${MESSWERTE_HEADERS} app/main.cpp
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "cppcheck on include/ and app/"
    VERBATIM)
endif()

find_program(MESSWERTE_CLANG_FORMAT clang-format)
if(MESSWERTE_CLANG_FORMAT)
  add_custom_target(
    format-check
    COMMAND "${CMAKE_COMMAND}" -D "CLANG_FORMAT=${MESSWERTE_CLANG_FORMAT}" -P
            "${PROJECT_SOURCE_DIR}/cmake/CheckFormat.cmake"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "clang-format check of every C++ file"
    VERBATIM)
endif()

# Fails when any C++ file of the source tree differs from what clang-format makes of it.
# Takes -D CLANG_FORMAT and -D SOURCE_DIR.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/SourceFiles.cmake")
messwerte_source_files(files "${SOURCE_DIR}")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files} WORKING_DIRECTORY "${SOURCE_DIR}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-format: some files need formatting (clang-format -i fixes them)")
endif()
list(LENGTH files count)
message(STATUS "clang-format: ${count} files formatted")

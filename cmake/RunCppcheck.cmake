# cppcheck over every C++ file of the source tree; any finding fails.
# Takes -D CPPCHECK and -D SOURCE_DIR.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/SourceFiles.cmake")
messwerte_source_files(files "${SOURCE_DIR}")
execute_process(
  COMMAND "${CPPCHECK}" --enable=warning,performance,portability --error-exitcode=1 --inline-suppr
          --language=c++ --std=c++17 --quiet --library=googletest -I include ${files}
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cppcheck found faults")
endif()
list(LENGTH files count)
message(STATUS "cppcheck: ${count} files checked")

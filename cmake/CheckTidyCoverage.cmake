# clang-tidy runs as the lint build compiles, so it checks only what that build compiles, and
# the headers only where .clang-tidy's HeaderFilterRegex takes them. This fails when a .cpp file
# of the source tree is missing from the build's compile_commands.json, or a header's path is
# not matched by the filter (a folder of headers added later, say), so no file can slip past
# it. Takes -D SOURCE_DIR and -D BUILD_DIR.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/SourceFiles.cmake")
messwerte_source_files(files "${SOURCE_DIR}")
set(headers "${files}")
list(FILTER headers INCLUDE REGEX "\\.h$")
list(FILTER files INCLUDE REGEX "\\.cpp$")

file(STRINGS "${SOURCE_DIR}/.clang-tidy" filter REGEX "^HeaderFilterRegex:")
string(REGEX REPLACE "^HeaderFilterRegex: *'(.*)'$" "\\1" filter "${filter}")
set(unfiltered "")
foreach(header IN LISTS headers)
  if(NOT "${SOURCE_DIR}/${header}" MATCHES "${filter}")
    list(APPEND unfiltered "${header}")
  endif()
endforeach()
if(unfiltered)
  list(JOIN unfiltered "\n  " unfiltered)
  message(FATAL_ERROR "clang-tidy's HeaderFilterRegex (${filter}) leaves out these headers:\n  "
                      "${unfiltered}")
endif()

file(READ "${BUILD_DIR}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
set(compiled "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON file GET "${commands}" ${index} file)
  file(RELATIVE_PATH file "${SOURCE_DIR}" "${file}")
  list(APPEND compiled "${file}")
endforeach()

set(missing "")
foreach(file IN LISTS files)
  if(NOT file IN_LIST compiled)
    list(APPEND missing "${file}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "clang-tidy never sees these files, since the lint build compiles none of "
                      "them:\n  ${missing}")
endif()
list(LENGTH files count)
list(LENGTH headers header_count)
message(STATUS "clang-tidy: all ${count} .cpp files are compiled, and so checked, and the filter "
               "takes all ${header_count} headers")

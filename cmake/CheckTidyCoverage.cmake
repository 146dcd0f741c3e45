# clang-tidy runs as the lint build compiles, so it checks only what that build compiles. This
# fails when a .cpp file of the source tree is missing from the build's compile_commands.json,
# so no file can slip past it. Takes -D SOURCE_DIR and -D BUILD_DIR.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/SourceFiles.cmake")
messwerte_source_files(files "${SOURCE_DIR}")
list(FILTER files INCLUDE REGEX "\\.cpp$")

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
message(STATUS "clang-tidy: all ${count} .cpp files are compiled, and so checked")

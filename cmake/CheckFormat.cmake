# Fails when any C++ file of the source tree differs from what clang-format makes of it.
# Run with the source tree as the working directory; the build trees are left out.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
     include/*.h app/*.cpp tests/*.h tests/*.cpp bench/*.h bench/*.cpp)
if(NOT files)
  message(FATAL_ERROR "no C++ files found below ${CMAKE_CURRENT_SOURCE_DIR}")
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-format: some files need formatting (clang-format -i fixes them)")
endif()
list(LENGTH files count)
message(STATUS "clang-format: ${count} files formatted")

# Every C++ file of the source tree, relative to it, build trees and .git left out: what the
# lint scripts check, so a new file is covered without being listed anywhere.
function(messwerte_source_files out source_dir)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${source_dir}" "${source_dir}/*.h"
       "${source_dir}/*.cpp")
  list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
  list(SORT files)
  if(NOT files)
    message(FATAL_ERROR "no C++ files found below ${source_dir}")
  endif()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

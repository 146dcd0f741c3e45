# Warnings for the project's own targets only: they link messwerte_warnings privately, so nothing
# reaches a consumer of the library.
add_library(messwerte_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(
    messwerte_warnings
    INTERFACE -Wall
              -Wextra
              -Wpedantic
              -Werror
              -Wshadow
              -Wconversion
              -Wsign-conversion
              -Wdouble-promotion
              -Wold-style-cast
              -Wnon-virtual-dtor)
elseif(MSVC)
  target_compile_options(messwerte_warnings INTERFACE /W4 /WX)
endif()

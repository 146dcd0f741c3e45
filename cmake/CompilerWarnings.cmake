# Warnings for the project's own targets only: they link messwerte_warnings privately, so nothing
# reaches a consumer of the library. They are not errors here, so a newer compiler's new warning
# never stops a user's build; the presets and CI ask for errors with
# CMAKE_COMPILE_WARNING_AS_ERROR, which --compile-no-warning-as-error overrides.
add_library(messwerte_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(
    messwerte_warnings
    INTERFACE -Wall
              -Wextra
              -Wpedantic
              -Wshadow
              -Wconversion
              -Wsign-conversion
              -Wdouble-promotion
              -Wold-style-cast
              -Wnon-virtual-dtor)
elseif(MSVC)
  target_compile_options(messwerte_warnings INTERFACE /W4)
endif()

# Debian 12's valgrind (3.19) cannot read the DWARF 5 that clang 14 writes by default, and the
# tests run the programs under it; DWARF 4 serves every debugger as well.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(messwerte_warnings
                         INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-gdwarf-4>)
endif()

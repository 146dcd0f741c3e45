# What every target of the project's own states: the standard it needs and the warnings, which
# stay private to it.
function(messwerte_own_target target)
  target_compile_features(${target} PRIVATE cxx_std_17)
  target_link_libraries(${target} PRIVATE messwerte_warnings)
endfunction()

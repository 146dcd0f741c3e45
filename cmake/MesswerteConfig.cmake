include("${CMAKE_CURRENT_LIST_DIR}/MesswerteTargets.cmake")

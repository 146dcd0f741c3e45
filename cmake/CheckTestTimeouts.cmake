# Fails unless every test of a build has a TIMEOUT, so that a hung child cannot hold CI until
# its own limit runs out.
#
# usage: cmake -D BUILD_DIR=<build folder> -P cmake/CheckTestTimeouts.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${BUILD_DIR}" --show-only=json-v1
                OUTPUT_VARIABLE json RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest --show-only failed in ${BUILD_DIR}")
endif()
string(JSON count LENGTH "${json}" tests)
if(count EQUAL 0)
  message(FATAL_ERROR "no tests in ${BUILD_DIR}")
endif()
math(EXPR last "${count} - 1")
set(missing "")
foreach(index RANGE ${last})
  string(JSON name GET "${json}" tests ${index} name)
  string(JSON properties ERROR_VARIABLE none GET "${json}" tests ${index} properties)
  if(NOT properties MATCHES "\"TIMEOUT\"")
    list(APPEND missing "${name}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "tests without a TIMEOUT:\n  ${missing}")
endif()
message(STATUS "all ${count} tests have a TIMEOUT")

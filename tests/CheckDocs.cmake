# Checks that the report shown in README.md and in the manual page of messwerte is the report
# the program writes, tests/report.txt, line for line.
#
# Takes -D SOURCE_DIR.
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE_DIR}/tests/report.txt" report)

# The text between the first line after `after` that equals `open` and the next line that
# equals `close`.
function(block_after text after open close out)
  string(FIND "${text}" "${after}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "not found: ${after}")
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "\n${open}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "no ${open} after ${after}")
  endif()
  string(LENGTH "\n${open}\n" skip)
  math(EXPR start "${start} + ${skip}")
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "${close}\n" stop)
  string(SUBSTRING "${text}" 0 ${stop} block)
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

file(READ "${SOURCE_DIR}/README.md" readme)
block_after("${readme}" "## The report" "```text" "```" shown)
if(NOT shown STREQUAL report)
  message(FATAL_ERROR "README.md shows another report:\n${shown}\nthe program writes:\n${report}")
endif()

file(READ "${SOURCE_DIR}/app/messwerte.1.in" page)
block_after("${page}" ".SH AUSGABE" ".RS" ".RE" shown)
if(NOT shown STREQUAL report)
  message(FATAL_ERROR "messwerte(1) shows another report:\n${shown}\nthe program writes:\n${report}")
endif()

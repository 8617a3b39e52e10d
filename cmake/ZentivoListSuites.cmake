# Run as a script (cmake -P) when CTest starts: asks a GoogleTest program for
# its tests and writes one CTest test per test suite, which runs the suite's
# tests in one process.
#
#   -D EXECUTABLE=<program> -D WORKING_DIR=<dir> -D TIMEOUT=<seconds> -D OUTPUT=<file>

execute_process(
  COMMAND "${EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} could not list its tests (${result}):\n${listing}")
endif()

# A suite's line starts at the margin and ends with its dot, perhaps followed
# by a comment ("Suite.  # TypeParam = int"); its tests' lines are indented.
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  string(APPEND content
    "add_test([==[${suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
    " TIMEOUT ${TIMEOUT})\n")
endforeach()
if(content STREQUAL "")
  message(FATAL_ERROR "${EXECUTABLE} lists no test suite:\n${listing}")
endif()
file(WRITE "${OUTPUT}" "${content}")

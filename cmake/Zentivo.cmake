# Shared helpers for the project's targets.

set(ZENTIVO_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wimplicit-fallthrough -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports std::string copies as overlapping at -O2 (a known false positive).
  list(APPEND ZENTIVO_WARNINGS -Wno-restrict)
endif()

# zentivo_unity_build(<target>): compiles the target's sources eight to a
# unit (a unity build), so the headers and inline code they share are parsed
# and generated once per unit; most of a sanitizer build's time goes there.
# Names at file scope (an anonymous namespace's) then share their unit with
# other sources of the target: a colour or helper that several sources use
# is declared once (shell/ZQPalette.h), a screen's own measures are members
# of its class. -DCMAKE_UNITY_BUILD=OFF compiles each source on its own,
# which rebuilds a single changed source faster.
function(zentivo_unity_build name)
  if(NOT DEFINED CMAKE_UNITY_BUILD OR CMAKE_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  endif()
endfunction()

# zentivo_library(<name> SOURCES ... DEPS ...): one static library per folder.
function(zentivo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEFS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ZENTIVO_WARNINGS})
  zentivo_unity_build(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_PUBLIC_DEFS)
    target_compile_definitions(${name} PUBLIC ${ARG_PUBLIC_DEFS})
  endif()
endfunction()

# zentivo_test(<name> SOURCES ... DEPS ... [EACH_TEST]): one GoogleTest program
# per test folder. CTest runs each test suite of the program in one process;
# EACH_TEST gives every test a process of its own, for programs whose tests
# each take long (they then spread over the processors one by one).
function(zentivo_test name)
  cmake_parse_arguments(ARG "EACH_TEST" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZENTIVO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  zentivo_unity_build(${name})
  if(ARG_EACH_TEST)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120)
  else()
    zentivo_add_test_suites(${name} TIMEOUT 600)
  endif()
endfunction()

# zentivo_add_test_suites(<program> TIMEOUT <seconds>): when CTest starts, the
# program (once built, and again whenever it is rebuilt) lists its tests, and
# each of its test suites becomes one CTest test.
set(ZENTIVO_LIST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/ZentivoListSuites.cmake")
function(zentivo_add_test_suites name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
  set(program "$<TARGET_FILE:${name}>")
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS \"${program}\")
  if(NOT EXISTS \"${suites_file}\" OR \"${program}\" IS_NEWER_THAN \"${suites_file}\")
    execute_process(
      COMMAND \"${CMAKE_COMMAND}\" -D \"EXECUTABLE=${program}\" -D \"WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}\"
              -D \"TIMEOUT=${ARG_TIMEOUT}\" -D \"OUTPUT=${suites_file}\" -P \"${ZENTIVO_LIST_SUITES_SCRIPT}\"
      RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0)
      file(REMOVE \"${suites_file}\")
      message(FATAL_ERROR \"${name} could not list its test suites\")
    endif()
  endif()
  include(\"${suites_file}\")
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# zentivo_suite_properties(<program> <suite> <PROPERTY> <value>...): the
# CTest test of one test suite of the program (see zentivo_add_test_suites)
# takes these test properties; the program's other suites do not.
function(zentivo_suite_properties name suite)
  set(program "$<TARGET_FILE:${name}>")
  string(MAKE_C_IDENTIFIER "${name}_${suite}" tag)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${tag}_properties.cmake")
  set(properties "")
  foreach(item ${ARGN})
    string(APPEND properties " [==[${item}]==]")
  endforeach()
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS \"${program}\")
  set_tests_properties([==[${suite}]==] PROPERTIES${properties})
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# zentivo_time_suites(<program> <suite>...): these test suites of the program
# measure how long something takes; each runs alone (RUN_SERIAL), with no
# other test beside it on the machine's processors.
function(zentivo_time_suites name)
  foreach(suite ${ARGN})
    zentivo_suite_properties(${name} ${suite} RUN_SERIAL TRUE)
  endforeach()
endfunction()

# zentivo_suite_environment(<program> <suite> <NAME=value>...): the suite's
# CTest test runs with these environment variables set.
function(zentivo_suite_environment name suite)
  list(JOIN ARGN ";" variables)
  zentivo_suite_properties(${name} ${suite} ENVIRONMENT "${variables}")
endfunction()

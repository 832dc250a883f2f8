# CTest runs a test program one test suite per process. Under the sanitizers a
# large test program spends about a second of CPU starting and stopping (its
# instrumented globals registered, the leak check at exit), which per single
# test added up to half of the suite's CPU time; per suite it is paid a few
# hundred times instead of a few thousand. Every test still runs, in the
# order of its suite, and a failing one is named in the suite's output.
#
# The suites are listed when CTest starts (and again only after the program is
# rebuilt), so a new suite needs no CMake edit. Run one test with
# `ctest -R Suite` or the program with `--gtest_filter=Suite.Test`.
#
# The longest suites, and the longest tests added by name, take their CTest
# COST from one table (VorneTestCosts.cmake), so that they start first.
include(VorneTestCosts)

# The exit status of a test program whose every test skipped; CTest reports it
# as skipped (a suite where only some tests skip passes and lists them).
set(VORNE_TEST_SKIPPED_STATUS 77)

# Registers one CTest test per suite of the test program `target`.
# ENVIRONMENT: the variables the tests run with.
# ONE_PROCESS_PER_TEST: suites whose tests still leave process-wide state
# behind for the next one; they run one test per process until mended.
function(vorne_add_test_suites target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT;ONE_PROCESS_PER_TEST" ${ARGN})
  set(binary_dir "${CMAKE_CURRENT_BINARY_DIR}")
  set(include_file "${binary_dir}/${target}_suites_include.cmake")
  set(list_file "${binary_dir}/${target}_suites.cmake")
  # Bracket quoting keeps the environment one list whatever it holds.
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(VORNE_SUITES_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(VORNE_SUITES_LIST_FILE [==[${list_file}]==])
set(VORNE_SUITES_WORKING_DIR [==[${PROJECT_BINARY_DIR}]==])
set(VORNE_SUITES_ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])
set(VORNE_SUITES_ONE_PROCESS_PER_TEST [==[${ARG_ONE_PROCESS_PER_TEST}]==])
set(VORNE_SUITES_SKIPPED_STATUS ${VORNE_TEST_SKIPPED_STATUS})
set(VORNE_SUITES_LIST_TIMEOUT ${VORNE_TEST_DISCOVERY_TIMEOUT})
include([==[${PROJECT_SOURCE_DIR}/cmake/VorneListTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

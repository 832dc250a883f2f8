# One library target per top-level folder. Sources are picked up by folder so
# that adding a file never means editing a list; tests live in tests/ and
# fuzz targets in fuzz/ beside the sources they exercise.

# Environment every test runs with (the fonts add their own configuration).
set_property(GLOBAL PROPERTY VORNE_TEST_ENVIRONMENT "")
# Seconds a test program may take to list its tests before they run. Listing a
# large sanitizer-built program takes well over CMake's 5 s default on a busy
# two-core machine, and a timed-out listing fails the whole run.
set(VORNE_TEST_DISCOVERY_TIMEOUT 300)
include(VorneTestSuites)
include(VorneUnity)

function(vorne_add_test_environment)
  set_property(GLOBAL APPEND PROPERTY VORNE_TEST_ENVIRONMENT ${ARGN})
endfunction()

# Where test programs find the checkout, the build folder and the public test
# data. Every test runs in the build folder (CTest starts it there and the test
# main moves there), so the paths are relative to it: the compile lines of test
# sources then read alike in every checkout and a fresh clone reuses the
# compiler cache. The test data is read in place through a link in the build
# folder.
set(VORNE_FIXTURES_DIR "${PROJECT_SOURCE_DIR}/../shared/fixtures" CACHE PATH
    "Folder of the public test data (tests skip what is absent)")
if(DEFINED ENV{VORNE_FIXTURES_DIR})
  set(VORNE_FIXTURES_DIR "$ENV{VORNE_FIXTURES_DIR}")
endif()
file(RELATIVE_PATH VORNE_TEST_SOURCE_DIR "${PROJECT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}")
if(VORNE_TEST_SOURCE_DIR STREQUAL "")
  set(VORNE_TEST_SOURCE_DIR ".")
endif()
set(VORNE_TEST_FIXTURES_LINK "${PROJECT_BINARY_DIR}/shared-fixtures")
file(REMOVE "${VORNE_TEST_FIXTURES_LINK}")
if(IS_DIRECTORY "${VORNE_FIXTURES_DIR}")
  file(CREATE_LINK "${VORNE_FIXTURES_DIR}" "${VORNE_TEST_FIXTURES_LINK}" SYMBOLIC)
endif()

# The one generated source that names the build folder absolutely.
function(vorne_test_main_library)
  if(NOT TARGET vorne_test_main)
    configure_file("${PROJECT_SOURCE_DIR}/cmake/TestMain.cpp.in" "${PROJECT_BINARY_DIR}/generated/TestMain.cpp" @ONLY)
    add_library(vorne_test_main STATIC "${PROJECT_BINARY_DIR}/generated/TestMain.cpp")
    target_link_libraries(vorne_test_main PUBLIC GTest::gtest)
    # The home every test program runs in (platform/tests/PrivateTestHome.h).
    target_include_directories(vorne_test_main PRIVATE "${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# A test program of a few sources or more parses GoogleTest's headers (and
# the standard ones most tests use) once, from a precompiled header, instead
# of once per source: under the sanitizers that parse was about a third of a
# small test source's compile time. With one or two sources the precompiled
# header would cost more than it saves.
set(VORNE_TEST_PRECOMPILE_MIN_SOURCES 4)
function(vorne_test_precompiled_headers target)
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources source_count)
  if(source_count LESS VORNE_TEST_PRECOMPILE_MIN_SOURCES)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <gtest/gtest.h> <algorithm> <filesystem> <fstream> <functional> <map> <sstream> <string> <vector>)
  vorne_cache_precompiled_header_users(${target})
endfunction()

# The compiler cache takes a precompiled header only when told that its
# macros and time stamps may be trusted; otherwise every source of a target
# that uses one would bypass the cache. Clang also writes the time of each
# header it read into the precompiled header, which would make every
# checkout's differ and miss the cache; told not to, it writes the same one.
function(vorne_cache_precompiled_header_users target)
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "/usr/bin/env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
endfunction()

# Makes an executable a test program: the test main and the test paths.
function(vorne_test_program target)
  vorne_test_main_library()
  target_link_libraries(${target} PRIVATE vorne_test_main GTest::gtest)
  vorne_test_precompiled_headers(${target})
  target_compile_definitions(${target} PRIVATE
    VORNE_SOURCE_DIR="${VORNE_TEST_SOURCE_DIR}"
    VORNE_BINARY_DIR="."
    VORNE_FIXTURES_DIR="shared-fixtures")
endfunction()

# Tests named ...InBoundedMemory bound a child process's address space, which
# the address sanitizer's reserved shadow memory makes impossible: under it
# they skip. A build without the sanitizer (the "bounded" preset) makes one
# program per library of just the test sources that hold such tests, and CTest
# runs them under the label "bounded-memory". Such a test exercises its own
# library, so that build compiles no more than the library and those below it.
function(vorne_bounded_memory_tests name)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  set(bounded_sources "")
  foreach(source IN LISTS test_sources)
    file(STRINGS "${source}" bounded_lines REGEX "InBoundedMemory")
    if(bounded_lines)
      list(APPEND bounded_sources "${source}")
    endif()
  endforeach()
  if(NOT bounded_sources)
    return()
  endif()
  set(target ${name}_bounded_memory_tests)
  add_executable(${target} ${bounded_sources})
  target_link_libraries(${target} PRIVATE ${name} GTest::gmock)
  vorne_test_program(${target})
  vorne_unity_build(${target})
  get_property(test_env GLOBAL PROPERTY VORNE_TEST_ENVIRONMENT)
  add_test(NAME ${target} COMMAND ${target} --gtest_filter=*InBoundedMemory* WORKING_DIRECTORY "${PROJECT_BINARY_DIR}")
  set_tests_properties(${target} PROPERTIES LABELS bounded-memory ENVIRONMENT "${test_env}")
  if(NOT TARGET vorne_bounded_memory_tests)
    add_custom_target(vorne_bounded_memory_tests)
  endif()
  add_dependencies(vorne_bounded_memory_tests ${target})
endfunction()

function(vorne_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS;EXCLUDE;ONE_PROCESS_PER_TEST" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  list(FILTER sources EXCLUDE REGEX "/(tests|fuzz|tools)/")
  # Sub-folders that build targets of their own (e.g. a toolkit back end).
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${VORNE_GENERATED_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    vorne_unity_build(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}" "${VORNE_GENERATED_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()

  if(VORNE_BOUNDED_MEMORY_TESTS)
    vorne_bounded_memory_tests(${name})
  endif()
  if(VORNE_TESTS)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPENDS} GTest::gmock)
      vorne_test_program(${name}_tests)
      vorne_unity_build(${name}_tests)
      get_property(test_env GLOBAL PROPERTY VORNE_TEST_ENVIRONMENT)
      vorne_add_test_suites(${name}_tests ENVIRONMENT "${test_env}" ONE_PROCESS_PER_TEST ${ARG_ONE_PROCESS_PER_TEST})
    endif()
  endif()
endfunction()

# A libFuzzer target: built only by the fuzz preset.
function(vorne_fuzzer name source)
  if(VORNE_FUZZ)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY VORNE_FUZZ_TARGETS ${name})
  endif()
endfunction()

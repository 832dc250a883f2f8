# One library target per top-level folder. Sources are picked up by folder so
# that adding a file never means editing a list; tests live in tests/ and
# fuzz targets in fuzz/ beside the sources they exercise.

# The public test data the tests read in place; a checkout beside the shared
# folder finds it there, any other (a worktree) is told with -DVORNE_FIXTURES_DIR.
set(VORNE_FIXTURES_DIR "${PROJECT_SOURCE_DIR}/../shared/fixtures" CACHE PATH "Folder of the public test data")

# Environment every test runs with (the fonts add their own configuration).
set_property(GLOBAL PROPERTY VORNE_TEST_ENVIRONMENT "")

function(vorne_add_test_environment)
  set_property(GLOBAL APPEND PROPERTY VORNE_TEST_ENVIRONMENT ${ARGN})
endfunction()

function(vorne_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS;EXCLUDE" ${ARGN})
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
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}" "${VORNE_GENERATED_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()

  if(VORNE_TESTS)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
      target_compile_definitions(${name}_tests PRIVATE
        VORNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        VORNE_BINARY_DIR="${PROJECT_BINARY_DIR}"
        VORNE_FIXTURES_DIR="${VORNE_FIXTURES_DIR}")
      get_property(test_env GLOBAL PROPERTY VORNE_TEST_ENVIRONMENT)
      gtest_discover_tests(${name}_tests
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
        PROPERTIES ENVIRONMENT "${test_env}")
    endif()
  endif()
endfunction()

# A libFuzzer target: built only by the fuzz preset.
function(vorne_fuzzer name source)
  if(VORNE_FUZZ)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()

# Run by CTest as it starts (see VorneTestSuites.cmake): lists the suites of
# one test program, when the program (or the table of test costs) is newer
# than the last list, and adds one test per suite.
get_filename_component(program_name "${VORNE_SUITES_PROGRAM}" NAME)
if(NOT EXISTS "${VORNE_SUITES_PROGRAM}")
  add_test("${program_name}_NOT_BUILT" "${program_name}_NOT_BUILT")
  return()
endif()

# The table of the longest tests' costs (VorneTestCosts.cmake): a suite in it
# starts before the others.
include("${CMAKE_CURRENT_LIST_DIR}/VorneTestCosts.cmake")

# The CTest properties of a test of this program named `name`.
function(vorne_suite_test_properties name out_var)
  # Appended as text: the environment holds list separators of its own.
  string(CONCAT properties
    " WORKING_DIRECTORY [==[${VORNE_SUITES_WORKING_DIR}]==]"
    " SKIP_RETURN_CODE ${VORNE_SUITES_SKIPPED_STATUS}"
    " ENVIRONMENT [==[${VORNE_SUITES_ENVIRONMENT}]==]")
  vorne_test_cost_of("${name}" cost)
  if(NOT cost STREQUAL "")
    string(APPEND properties " COST ${cost}")
  endif()
  set(${out_var} "${properties}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${VORNE_SUITES_LIST_FILE}" OR "${VORNE_SUITES_PROGRAM}" IS_NEWER_THAN "${VORNE_SUITES_LIST_FILE}" OR
   "${CMAKE_CURRENT_LIST_DIR}/VorneTestCosts.cmake" IS_NEWER_THAN "${VORNE_SUITES_LIST_FILE}")
  execute_process(COMMAND "${VORNE_SUITES_PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${VORNE_SUITES_WORKING_DIR}"
                  TIMEOUT ${VORNE_SUITES_LIST_TIMEOUT}
                  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE listing_status)
  if(NOT listing_status EQUAL 0)
    # A test that fails in its place keeps the program from vanishing from
    # the run; the next run lists it again.
    message(WARNING "${program_name} could not list its tests (${listing_status}): ${listing_errors}")
    add_test("${program_name}_NOT_LISTED" /bin/sh -c "echo '${program_name} could not list its tests'; exit 1")
    return()
  else()
    # Suites stand at the start of a line ("Suite.  # TypeParam = ..."), their
    # tests are indented. The comments may hold list separators and brackets,
    # which CMake lists would split on; a suite's name holds neither.
    string(REPLACE ";" " " listing "${listing}")
    string(REPLACE "[" " " listing "${listing}")
    string(REPLACE "]" " " listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(tests "")
    set(per_test FALSE)
    foreach(line IN LISTS lines)
      # A suite whose tests need a fresh process each: one test per process.
      if(per_test AND line MATCHES "^  ([^ #][^ ]*)( |$)")
        set(name "${suite}.${CMAKE_MATCH_1}")
        if(NOT name MATCHES "\\.DISABLED_")
          vorne_suite_test_properties("${name}" properties)
          string(APPEND tests
            "add_test([==[${name}]==] [==[${VORNE_SUITES_PROGRAM}]==] [==[--gtest_filter=${name}]==]"
            " --skipped-exit-status=${VORNE_SUITES_SKIPPED_STATUS})\n"
            "set_tests_properties([==[${name}]==] PROPERTIES${properties})\n")
        endif()
        continue()
      endif()
      if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
        set(suite "${CMAKE_MATCH_1}")
        list(FIND VORNE_SUITES_ONE_PROCESS_PER_TEST "${suite}" per_test_at)
        if(per_test_at EQUAL -1)
          set(per_test FALSE)
        else()
          set(per_test TRUE)
        endif()
        # A suite left out on purpose stays out, as GoogleTest leaves it.
        if(suite MATCHES "^DISABLED_|/DISABLED_" OR per_test)
          continue()
        endif()
        vorne_suite_test_properties("${suite}" properties)
        string(APPEND tests
          "add_test([==[${suite}]==] [==[${VORNE_SUITES_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==]"
          " --skipped-exit-status=${VORNE_SUITES_SKIPPED_STATUS})\n"
          "set_tests_properties([==[${suite}]==] PROPERTIES${properties})\n")
      endif()
    endforeach()
    file(WRITE "${VORNE_SUITES_LIST_FILE}" "${tests}")
  endif()
endif()
include("${VORNE_SUITES_LIST_FILE}")

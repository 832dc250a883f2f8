# Test programs may compile with options of their own, after the build
# type's: the sanitizer build compiles them unoptimised. Optimising code
# under the sanitizers is most of its compile time (a third or more of a test
# batch's), while a test's own code (its assertions and the equations it
# builds) runs briefly beside the library code it calls, which keeps the
# build type's optimisation.
set(VORNE_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options of the test programs alone")

# Gives every test program (an executable named ..._tests) those options.
function(vorne_apply_test_compile_options)
  if(NOT VORNE_TEST_COMPILE_OPTIONS)
    return()
  endif()
  vorne_folder_targets("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND target MATCHES "_tests$")
      target_compile_options(${target} PRIVATE ${VORNE_TEST_COMPILE_OPTIONS})
    endif()
  endforeach()
endfunction()

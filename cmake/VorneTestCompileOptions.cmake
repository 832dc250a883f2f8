# Test programs may compile with options of their own, after the build
# type's: the sanitizer build compiles them unoptimised. Optimising code
# under the sanitizers is most of its compile time (a third or more of a test
# batch's), while a test's own code (its assertions and the equations it
# builds) runs briefly beside the library code it calls, which keeps the
# build type's optimisation.
set(VORNE_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options of the test programs alone")

# GCC 12, optimising, takes the short-string copies that std::string's
# operator+ inlines into a test's texts for reads and writes past the
# string's inline buffer, depending even on how long the checkout's path is
# (GCC 13 no longer does): in the test programs, which build their texts that
# way by the hundred and run under AddressSanitizer anyway, those warnings
# say nothing.
set(vorne_gcc12_test_options "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(vorne_gcc12_test_options -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# Gives every test program (an executable named ..._tests) those options.
function(vorne_apply_test_compile_options)
  set(options ${VORNE_TEST_COMPILE_OPTIONS} ${vorne_gcc12_test_options})
  if(NOT options)
    return()
  endif()
  vorne_folder_targets("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND target MATCHES "_tests$")
      target_compile_options(${target} PRIVATE ${options})
    endif()
  endforeach()
endfunction()

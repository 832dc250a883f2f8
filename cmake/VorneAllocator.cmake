# The converting tools take their memory from mimalloc. A conversion builds
# and frees thousands of small nodes per equation (the reader's tree, the
# editor's, the writer's and its XML): the C library's allocator spent about
# a tenth of a LaTeX -> MathML conversion on them, mimalloc a third of that,
# and its per-thread heaps serve a folder run on every core without locks.
# Sanitizer and fuzz builds keep the sanitizer's own allocator.
find_library(VORNE_MIMALLOC_LIBRARY NAMES mimalloc)
find_path(VORNE_MIMALLOC_INCLUDE_DIR NAMES mimalloc.h)

function(vorne_use_fast_allocator target)
  if(VORNE_SANITIZE OR VORNE_FUZZ)
    return()
  endif()
  if(NOT VORNE_MIMALLOC_LIBRARY OR NOT VORNE_MIMALLOC_INCLUDE_DIR)
    message(STATUS "${target}: mimalloc not found (scripts/install-deps installs it), the C library's allocator serves")
    return()
  endif()
  # Named ahead of the C library, so its malloc and free serve the whole
  # process, the libraries loaded later included.
  target_link_libraries(${target} PRIVATE "${VORNE_MIMALLOC_LIBRARY}")
  # How long freed memory stays with the process (the file says why).
  target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tools/allocator/FreedMemoryKept.cpp")
  target_include_directories(${target} PRIVATE "${VORNE_MIMALLOC_INCLUDE_DIR}")
endfunction()

# Batched ("unity") compilation: a target's sources compiled a few at a time
# through generated files that include them, so the headers they share are
# parsed once per batch instead of once per source. CI turns it on to fit
# its time on a small machine; a developer's build leaves it off, so that a
# change to one source recompiles that source alone.
#
# CMake's own unity build names the sources by absolute path, so every
# checkout would compile different text and miss the shared compiler cache;
# the batch files made here name them relative to themselves.
#
# Libraries, programs and test programs are all batched. A source's
# file-local helpers therefore need names no other source of its target
# uses: in a batch they share one file, where a second definition fails to
# compile and a second overload would silently take the other's calls.
option(VORNE_UNITY_BUILD "Compile the sources of libraries and test programs in batches" OFF)

# Sources per batch. More shares more parsing; fewer keeps batches to run
# side by side on a few cores and a change cheaper to recompile. With the
# sanitizers, eight sources already spend most of a batch generating code.
set(VORNE_UNITY_BATCH_SIZE 8)

# Source properties that make a source compile differently from its target's
# others: such a source stays a compilation of its own.
set(VORNE_UNITY_OWN_COMPILE_PROPERTIES
    COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES GENERATED SKIP_UNITY_BUILD_INCLUSION)

# Compiles the C++ sources of `target` in batches when VORNE_UNITY_BUILD is on.
# The batches are made when the calling folder's CMakeLists has been read, so
# that properties it sets on single sources afterwards are seen.
function(vorne_unity_build target)
  if(VORNE_UNITY_BUILD)
    # A deferred call reads its variables when it runs: the name goes in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL vorne_unity_make_batches [[${target}]])")
  endif()
endfunction()

function(vorne_unity_source_stands_alone source out_var)
  set(alone FALSE)
  if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
    set(alone TRUE)
  else()
    foreach(property IN LISTS VORNE_UNITY_OWN_COMPILE_PROPERTIES)
      get_source_file_property(value "${source}" ${property})
      if(value)
        set(alone TRUE)
      endif()
    endforeach()
  endif()
  set(${out_var} ${alone} PARENT_SCOPE)
endfunction()

function(vorne_unity_make_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batched "")
  set(alone "")
  foreach(source IN LISTS sources)
    vorne_unity_source_stands_alone("${source}" source_alone)
    if(source_alone)
      list(APPEND alone "${source}")
    else()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE absolute)
      list(APPEND batched "${absolute}")
    endif()
  endforeach()
  list(LENGTH batched batched_count)
  if(batched_count LESS 2)
    return()
  endif()
  # Sorted, so that neighbours in a folder share a batch and a new source
  # moves as few others as possible.
  list(SORT batched)
  set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}")
  set(batch_files "")
  set(batch_index 0)
  set(content "")
  set(in_batch 0)
  foreach(source IN LISTS batched)
    file(RELATIVE_PATH relative "${batch_dir}" "${source}")
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL VORNE_UNITY_BATCH_SIZE)
      vorne_unity_write_batch("${batch_dir}/batch_${batch_index}.cpp" "${content}")
      list(APPEND batch_files "${batch_dir}/batch_${batch_index}.cpp")
      math(EXPR batch_index "${batch_index} + 1")
      set(content "")
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    vorne_unity_write_batch("${batch_dir}/batch_${batch_index}.cpp" "${content}")
    list(APPEND batch_files "${batch_dir}/batch_${batch_index}.cpp")
  endif()
  # A test fixture in a source's anonymous namespace is file-local as it
  # should be; GCC only warns because the batch includes that source.
  set_source_files_properties(${batch_files} PROPERTIES COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
  set_property(TARGET ${target} PROPERTY SOURCES ${batch_files} ${alone})
endfunction()

# Rewrites a batch file only when its text changes, so that a new configure
# run recompiles nothing that stayed the same.
function(vorne_unity_write_batch path content)
  file(CONFIGURE OUTPUT "${path}" CONTENT "${content}" @ONLY)
endfunction()

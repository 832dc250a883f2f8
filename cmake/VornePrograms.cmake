# The target "vorne_programs": what the program needs to run and the tools
# need to work (executables and the data targets built by default), without
# test programs, fuzz targets or benchmarks. The main job builds only this.

# Appends to out_var the targets of dir and of every folder below it.
function(vorne_folder_targets dir out_var)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vorne_folder_targets("${subdir}" sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out_var} ${targets} PARENT_SCOPE)
endfunction()

function(vorne_add_programs_target)
  vorne_folder_targets("${PROJECT_SOURCE_DIR}" targets)
  set(programs "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
    if(folder MATCHES "^${PROJECT_SOURCE_DIR}/bench(/|$)" OR target MATCHES "(_tests|_fuzzer)$" OR excluded)
      continue()
    endif()
    if(type STREQUAL "EXECUTABLE" OR type STREQUAL "UTILITY")
      list(APPEND programs ${target})
    endif()
  endforeach()
  add_custom_target(vorne_programs)
  add_dependencies(vorne_programs ${programs})
  message(STATUS "Programs and their data: ${programs}")
endfunction()

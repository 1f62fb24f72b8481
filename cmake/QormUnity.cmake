# QORM_UNITY_BUILD compiles the C++ sources of each target of ours in batches: one generated
# source per batch includes several of the target's sources, so the heavy headers (wx,
# GoogleTest, the standard library) are parsed and their inline code compiled once per batch
# instead of once per source. scripts/test turns it on; it makes a one-file change rebuild a
# whole batch, so a developer's own build may leave it off.
#
# The generated sources include the originals by paths relative to themselves (CMake's own unity
# build writes absolute paths), so a clone in another folder with its build folder at the same
# place below the source root hashes the same and finds the compiler cache's objects.
#
# A source stays on its own when it has compile options, definitions, flags or include folders
# of its own, is generated, lies outside the source tree or inside the build folder, or carries the source property
# QORM_NO_UNITY (a source that takes long to compile on its own). cmake/unity_batches.py groups
# the rest so that no source sees a file-local name of another that it could mistake for its own.
# A target with the property QORM_NO_UNITY stays whole.

option(QORM_UNITY_BUILD "Compile each target's sources in batches (one compiler run per batch)" OFF)
find_program(QORM_UNITY_PYTHON python3)
set(QORM_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of the unity build")

function(qorm_unity_collect_targets out dir)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subdirs)
    qorm_unity_collect_targets(_sub_targets ${_sub})
    list(APPEND _targets ${_sub_targets})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# True when the source must be compiled on its own.
function(qorm_unity_source_alone out target source)
  set(_alone FALSE)
  foreach(_prop COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
                GENERATED QORM_NO_UNITY SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(_value ${source} TARGET_DIRECTORY ${target} ${_prop})
    if(_value AND NOT _value STREQUAL "NOTFOUND")
      set(_alone TRUE)
    endif()
  endforeach()
  set(${out} ${_alone} PARENT_SCOPE)
endfunction()

function(qorm_unity_target target)
  get_target_property(_type ${target} TYPE)
  # A static library is batched too. A program that needs one source of a batch takes the
  # whole batch from the archive, so no function may be defined both in a static library and
  # in another library of ours (the link then fails on the second definition).
  if(NOT _type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(_imported ${target} IMPORTED)
  get_target_property(_no_unity ${target} QORM_NO_UNITY)
  if(_imported OR _no_unity)
    return()
  endif()
  get_target_property(_source_dir ${target} SOURCE_DIR)
  get_target_property(_binary_dir ${target} BINARY_DIR)
  get_target_property(_sources ${target} SOURCES)

  set(_kept "")
  set(_batched "")
  foreach(_src IN LISTS _sources)
    if(_src MATCHES "\\$<")
      list(APPEND _kept ${_src})
      continue()
    endif()
    get_filename_component(_abs ${_src} ABSOLUTE BASE_DIR ${_source_dir})
    qorm_unity_source_alone(_alone ${target} ${_abs})
    string(FIND "${_abs}" "${PROJECT_SOURCE_DIR}/" _in_tree)
    string(FIND "${_abs}" "${PROJECT_BINARY_DIR}/" _in_build)
    if(NOT _abs MATCHES "\\.(cpp|cc|cxx)$" OR _alone OR NOT _in_tree EQUAL 0 OR _in_build EQUAL 0)
      list(APPEND _kept ${_src})
    else()
      list(APPEND _batched ${_abs})
    endif()
  endforeach()
  list(LENGTH _batched _count)
  if(_count LESS 2)
    return()
  endif()

  # Sources whose file-local names meet in another source are put into different batches.
  execute_process(COMMAND ${QORM_UNITY_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/unity_batches.py
                          ${QORM_UNITY_BATCH_SIZE} ${_batched}
                  OUTPUT_VARIABLE _batches RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "cmake/unity_batches.py failed for ${target}")
  endif()
  string(REPLACE "\n" "|" _batches "${_batches}")
  string(REGEX REPLACE "\\|$" "" _batches "${_batches}")
  string(REPLACE "|" ";" _batches "${_batches}")

  set(_unity_dir ${_binary_dir}/qorm_unity)
  set(_unity_sources "")
  set(_index 0)
  foreach(_batch IN LISTS _batches)
    string(REPLACE "," ";" _members "${_batch}")
    list(LENGTH _members _size)
    if(_size EQUAL 1)
      list(APPEND _kept ${_members})
      continue()
    endif()
    set(_content "")
    foreach(_abs IN LISTS _members)
      file(RELATIVE_PATH _rel ${_unity_dir} ${_abs})
      string(APPEND _content "#include \"${_rel}\"\n")
    endforeach()
    set(_file ${_unity_dir}/${target}_${_index}.cpp)
    # Written only when the list changed, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${_file}
         CONTENT "// Generated by the build: several sources of ${target} compiled as one.\n${_content}")
    list(APPEND _unity_sources ${_file})
    math(EXPR _index "${_index} + 1")
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${_kept} ${_unity_sources})
endfunction()

function(qorm_unity_build_all)
  if(NOT QORM_UNITY_BUILD)
    return()
  endif()
  if(NOT QORM_UNITY_PYTHON)
    message(WARNING "QORM_UNITY_BUILD needs python3; every source compiles on its own")
    return()
  endif()
  qorm_unity_collect_targets(_targets ${PROJECT_SOURCE_DIR})
  foreach(_target IN LISTS _targets)
    qorm_unity_target(${_target})
  endforeach()
endfunction()

# Unity builds: a target's sources compile in batches of a few files, each batch one translation
# unit, so what every file includes is parsed and instantiated once per batch instead of once per
# file. A batch is one object for ccache as well, so editing one file recompiles its whole batch,
# which slows an edit loop; it is for builds from an empty cache (CI, a fresh clone), so it is on
# by default and an edit loop turns it off once (the tree's cache keeps the choice).
#
# Files of one batch may not define the same name twice (helpers in anonymous namespaces, file
# statics): cmake/unity_batches.py reads each file's namespace-scope names and keeps files that
# share one in different batches, so nothing needs renaming. A file it still misreads is named in
# cmake/UnitySkip.txt and compiles alone.
option(CARDGRID_UNITY "Compile each target's sources in batches (unity build)" ON)
set(CARDGRID_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# cg_unity(<target>): <target>'s sources compile in unity batches when CARDGRID_UNITY is on.
function(cg_unity target)
  if(NOT CARDGRID_UNITY)
    return()
  endif()
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(paths "")
  set(own "")
  foreach(s ${srcs})
    if(s MATCHES "\\.cpp$")
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
      # A file with flags of its own (set before this call) compiles alone.
      get_source_file_property(defs ${abs} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
      get_source_file_property(opts ${abs} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      if(defs OR opts)
        list(APPEND own ${abs})
      else()
        list(APPEND paths ${abs})
      endif()
    endif()
  endforeach()
  list(LENGTH paths count)
  if(count LESS 2)
    return()
  endif()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity_batches.py
                          ${CARDGRID_UNITY_BATCH} ${CMAKE_SOURCE_DIR}/cmake/UnitySkip.txt ${paths}
                  OUTPUT_VARIABLE lines RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake/unity_batches.py failed for ${target} (${rc})")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/cmake/unity_batches.py ${CMAKE_SOURCE_DIR}/cmake/UnitySkip.txt)
  # The batch files are our own, not CMake's UNITY_BUILD: they name each source from the top folder
  # (#include "game/fight/X.cpp"), so they are the same in every clone and ccache shares them.
  string(REPLACE "\n" ";" lines "${lines}")
  set(batches "")
  set(alone "")
  foreach(line ${lines})
    if(line MATCHES "^([^|]+)\\|(.+)$")
      set(batch ${CMAKE_MATCH_1})
      cmake_path(RELATIVE_PATH CMAKE_MATCH_2 BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE rel)
      if(batch STREQUAL "-")
        list(APPEND alone ${CMAKE_MATCH_2})
      else()
        if(NOT DEFINED batch_${batch})
          list(APPEND batches ${batch})
          set(batch_${batch} "")
          set(first_${batch} ${CMAKE_MATCH_2})
        endif()
        string(APPEND batch_${batch} "#include \"${rel}\"\n")
        math(EXPR n_${batch} "0${n_${batch}} + 1")
      endif()
    endif()
  endforeach()
  set(new_srcs "")
  foreach(s ${srcs})
    if(NOT s MATCHES "\\.cpp$")
      list(APPEND new_srcs ${s})
    endif()
  endforeach()
  foreach(batch ${batches})
    if(n_${batch} EQUAL 1)
      list(APPEND alone ${first_${batch}})
      continue()
    endif()
    set(out ${CMAKE_BINARY_DIR}/unity/${target}_${batch}.cpp)
    file(CONFIGURE OUTPUT ${out} CONTENT "${batch_${batch}}")
    # gcc takes a source included by another as a header, where a member of a type from an
    # anonymous namespace (a coroutine frame's local, say) earns a warning; in a source it is right.
    set_source_files_properties(${out} TARGET_DIRECTORY ${target} PROPERTIES
      COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
    list(APPEND new_srcs ${out})
  endforeach()
  list(APPEND new_srcs ${alone} ${own})
  set_property(TARGET ${target} PROPERTY SOURCES ${new_srcs})
  # The batch files include the sources by their paths from the top folder.
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

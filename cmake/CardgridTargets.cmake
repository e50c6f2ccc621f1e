# Every folder of sources is found by globbing, so adding a file or a subsystem folder
# needs no edit of the build files.

# cg_glob_sources(<out-var> <dir>): all .cpp files below <dir>.
function(cg_glob_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(SORT srcs)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# cg_subfolders_with_sources(<out-var> <root>): folders directly under <root> that hold .cpp files.
function(cg_subfolders_with_sources out root)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${root}/*")
  list(SORT children)
  set(result "")
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${child}/*.cpp")
      if(srcs)
        list(APPEND result ${child})
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# cg_test_paths: the tests' asset, data and screenshot folders. Its one generated source is the only object
# that holds this checkout's absolute path; every test object names the folders through
# tests/support/TestPaths.h, so it is the same in every clone and a fresh clone's build takes it
# from the compiler cache.
function(cg_test_paths_library)
  if(TARGET cg_test_paths)
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/generated/TestPaths.cpp)
  file(CONFIGURE OUTPUT ${src} @ONLY CONTENT
"#include \"support/TestPaths.h\"
const char* const cg_test_assets_dir = \"@CMAKE_SOURCE_DIR@/assets\";
const char* const cg_test_data_dir = \"@CMAKE_SOURCE_DIR@/tests/data\";
const char* const cg_test_screens_dir = \"@CMAKE_BINARY_DIR@/screens\";
")
  # An object library, so that every program that links it gets the data-home object too, whose
  # only effect is its constructor.
  add_library(cg_test_paths OBJECT ${src} ${CMAKE_SOURCE_DIR}/tests/support/TestDataHome.cpp)
  target_include_directories(cg_test_paths PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(cg_test_paths INTERFACE CG_TEST_ASSETS=cg_test_assets_dir
    CG_TEST_DATA=cg_test_data_dir CG_SCREENS_DIR=cg_test_screens_dir)
  # A target whose precompiled header holds support/TestPaths.h (CG_PCH_HAS_TEST_PATHS) gets it
  # from there: gcc uses a precompiled header only when nothing comes before it.
  target_compile_options(cg_test_paths INTERFACE
    "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:CG_PCH_HAS_TEST_PATHS>>>:SHELL:-include support/TestPaths.h>")
endfunction()

# Cases per CTest process: 1 runs each case on its own (the debug build, where a process starts in a
# few milliseconds); the sanitizer build runs a program's cases in shards of about this many (see
# cmake/GTestBatches.cmake).
set(CARDGRID_TEST_BATCH 1 CACHE STRING "Test cases that CTest runs in one process")
# Where the shards find how long each case took before: CI keeps the debug suite's record in
# build/test-costs.txt; a developer's debug tree has its own.
set(CARDGRID_TEST_COSTS
  "${CMAKE_SOURCE_DIR}/build/test-costs.txt|${CMAKE_SOURCE_DIR}/build/debug/Testing/Temporary/CTestCostData.txt"
  CACHE STRING "CTest cost records, \"|\" between paths; the first that exists is read")

# The sanitizer build leaves the whole runs (the long label, all of test_game_run_e2e) to the debug
# build, so it need not compile them.
option(CARDGRID_LONG_TESTS "Build the test program of whole runs (label long)" ON)
set(CG_LONG_TESTS_FOLDER run_e2e)

# cg_discover_test_batches(<target> <labels> <cost> <batch>): after <target> links, its cases become
# CTest tests of about <batch> cases each.
function(cg_discover_test_batches target labels cost batch)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  string(REPLACE ";" "|" labels "${labels}")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${base}_batches.cmake
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${target}> -D NAME=${target} -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR}
            -D OUT=${base}_batches.cmake -D BATCH=${batch} -D TIMEOUT=1800 -D COST=${cost}
            "-D LABELS=${labels}" "-D COSTS=${CARDGRID_TEST_COSTS}" -P ${CMAKE_SOURCE_DIR}/cmake/GTestBatches.cmake
    VERBATIM)
  file(WRITE ${base}_batches_include.cmake
"if(EXISTS \"${base}_batches.cmake\")
  include(\"${base}_batches.cmake\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_batches_include.cmake)
endfunction()

# cg_add_test_programs(<root> <prefix> <libs...>): one test program per folder directly
# under <root> that holds .cpp files (one per subsystem).
# A fixture's body (a *Fixture.cpp) is no test: it goes to the fixtures' library, compiled once for
# every program whose tests derive from it.
function(cg_add_test_programs root prefix)
  cg_subfolders_with_sources(folders ${root})
  foreach(child ${folders})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${child}/*.cpp")
    list(FILTER srcs EXCLUDE REGEX "Fixture\\.cpp$")
    if(NOT srcs)
      continue()
    endif()
    get_filename_component(name ${child} NAME)
    if(name STREQUAL CG_LONG_TESTS_FOLDER AND NOT CARDGRID_LONG_TESTS)
      continue()
    endif()
    set(target "test_${prefix}_${name}")
    add_executable(${target} ${srcs})
    cg_test_paths_library()
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock cg_warnings
      cg_test_paths)
    if(TARGET cg_test_pch)
      cg_test_precompiled(${target})
    endif()
    cg_unity(${target})
    # The bound catches a hang: whole fights and runs played by the automatic player take
    # several minutes under the sanitizers.
    # Whole runs to their end are labelled long: the sanitizer pass leaves them to the debug pass
    # (they would take most of an hour there) and plays runs through the kill soak instead.
    # The long cases cost the most, so `ctest -j` starts them first even on a clean clone that has
    # no timings yet: the suite then takes about as long as its slowest program.
    set(labels "")
    set(cost 1)
    if(name STREQUAL CG_LONG_TESTS_FOLDER)
      set(labels long)
      set(cost 1000)
    elseif(name MATCHES "^(fight_e2e|ui_run|ui_fight|ui_menus|content|boot)$")
      # Their cases take seconds where most take a tenth of one: started next, they leave the
      # quick cases to fill the cores at the end instead of a few slow ones running on alone.
      set(cost 50)
    endif()
    if(CARDGRID_TEST_BATCH GREATER 1)
      # The long cases one to a process, so they start first and side by side.
      set(batch ${CARDGRID_TEST_BATCH})
      if(labels)
        set(batch 1)
      endif()
      cg_discover_test_batches(${target} "${labels}" ${cost} ${batch})
    else()
      # An empty LABELS value is dropped from the list, which made "COST" a label and left the cost unset.
      set(props TIMEOUT 1800 COST ${cost})
      if(labels)
        list(APPEND props LABELS ${labels})
      endif()
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
    endif()
  endforeach()
endfunction()

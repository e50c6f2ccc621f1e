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

# cg_add_test_programs(<root> <prefix> <libs...>): one test program per folder directly
# under <root> that holds .cpp files (one per subsystem).
function(cg_add_test_programs root prefix)
  cg_subfolders_with_sources(folders ${root})
  foreach(child ${folders})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${child}/*.cpp")
    get_filename_component(name ${child} NAME)
    set(target "test_${prefix}_${name}")
    add_executable(${target} ${srcs})
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock cg_warnings)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
      CG_TEST_ASSETS="${CMAKE_SOURCE_DIR}/assets"
      CG_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
    # The bound catches a hang: whole fights and runs played by the automatic player take
    # several minutes under the sanitizers.
    # Whole runs to their end are labelled long: the sanitizer pass leaves them to the debug pass
    # (they would take most of an hour there) and plays runs through the kill soak instead.
    set(labels "")
    if(name STREQUAL "run_e2e")
      set(labels long)
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 1800 LABELS "${labels}")
  endforeach()
endfunction()

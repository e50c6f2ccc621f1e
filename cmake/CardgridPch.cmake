# Precompiled headers: what nearly every file includes (the standard library, the JSON library,
# the engine's core headers; gtest and gmock for the tests; SDL for the engine) is parsed once per
# target instead of once per file.
#
# Each header is named the way a source includes it (<engine/core/Log.h>, found through the
# include path), so the generated header is the same in every clone and the compiler cache shares
# the precompiled header and every object built with it between clones (see the ccache settings
# in the top CMakeLists.txt).
#
# A header in these lists rebuilds every file of its target when it changes, so they hold only
# headers that most files of the target reach already.
#
# The fuzz preset (clang) builds without them: clang names the headers in a precompiled header by
# their absolute paths and checks those files when it loads it, so one that ccache took from
# another clone would tie the build to that clone's files. Built without, it is also the build
# that shows that every engine and game file includes what it uses.
option(CARDGRID_PCH "Precompile the headers nearly every file includes" ON)

set(CG_PCH_STD
  <algorithm> <any> <array> <cmath> <cstdint> <cstring> <filesystem> <functional> <map> <memory>
  <optional> <set> <sstream> <string> <string_view> <unordered_map> <unordered_set> <utility>
  <vector>)
set(CG_PCH_JSON <nlohmann/json.hpp>)
set(CG_PCH_ENGINE_CORE
  <engine/core/Log.h> <engine/core/Math.h> <engine/core/Object.h> <engine/core/GameObject.h>
  <engine/core/Time.h> <engine/core/Engine.h> <engine/core/Routine.h> <engine/core/Tween.h>
  <engine/core/Scene.h> <engine/core/Resources.h>)
set(CG_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# The compile options a precompiled header needs for ccache: gcc's -fpch-preprocess keeps it in
# ccache's preprocessor pass (after a direct-mode miss) instead of that pass expanding every
# header in it; clang must leave the headers' times out of it.
function(cg_pch_options target)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>
    "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
endfunction()

# cg_precompile(<target> <headers...>): <target> precompiles <headers...>.
function(cg_precompile target)
  if(CARDGRID_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    cg_pch_options(${target})
  endif()
endfunction()

# cg_precompile_from(<target> <from>): <target> uses the precompiled header of <from>, whose
# compile flags it shares.
function(cg_precompile_from target from)
  if(CARDGRID_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
    cg_pch_options(${target})
  endif()
endfunction()

# The compiler takes a precompiled header as a system header and warns of nothing in it, so the
# project's own headers in these lists lose their warnings in every file that uses them. The
# object library cg_pch_headers (in every build, without a precompiled header) compiles each of
# them alone with the project's warnings, which also shows that each includes what it uses.
# The sanitizer build leaves the check to the debug build, whose compiler and warnings are the same.
option(CARDGRID_HEADER_CHECK "Compile each precompiled header of the project on its own" ON)
function(cg_pch_header_check)
  if(NOT CARDGRID_PCH OR NOT CARDGRID_HEADER_CHECK)
    return()
  endif()
  set(srcs "")
  foreach(h ${ARGN})
    string(REGEX REPLACE "^<(.*)>$" "\\1" path "${h}")
    string(MAKE_C_IDENTIFIER "${path}" name)
    set(src ${CMAKE_BINARY_DIR}/generated/pch_check/${name}.cpp)
    file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${path}\"\n")
    list(APPEND srcs ${src})
  endforeach()
  add_library(cg_pch_headers OBJECT ${srcs})
  target_link_libraries(cg_pch_headers PRIVATE eng cg_warnings)
endfunction()

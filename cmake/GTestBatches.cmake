# Run at build time (cmake -P) after a test program links: lists its cases and writes the CTest
# file that runs them in shards of about BATCH cases, gtest's own sharding (case i goes to shard
# i mod N, so the slow cases of one suite spread over many shards). Under the sanitizers a process
# costs most of a second before its first case (the loader relocates the instrumented game library
# and the leak checker scans it at exit), so one process per case spends more time starting than
# testing.
# Inputs: EXE, NAME, WORKDIR, OUT (the CTest file), BATCH, TIMEOUT, COST, LABELS (";" as "|"), and
# COSTS ("|" between paths): CTest's records of earlier runs. The first that exists gives each
# shard the sum of its cases' seconds, so `ctest -j` starts the slowest shards first.
execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}" TIMEOUT 60 OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Listing the cases of ${EXE} failed (${rc}):\n${listing}")
endif()
# Comments (type and value parameters) are free text; the names are all a shard needs.
string(REGEX REPLACE "[ ]*#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

# Seconds per case from the record, as whole milliseconds ("name runs seconds" per line).
set(known FALSE)
string(REPLACE "|" ";" COSTS "${COSTS}")
foreach(f IN LISTS COSTS)
  if(f AND EXISTS "${f}")
    file(STRINGS "${f}" records REGEX "^[^ ]+ [0-9]+ [0-9.]+$")
    foreach(r IN LISTS records)
      if(r MATCHES "^([^ ]+) [0-9]+ ([0-9]+)\\.?([0-9]*)$")
        string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 frac)
        math(EXPR ms "${CMAKE_MATCH_2} * 1000 + 1${frac} - 1000")
        set("ms_${CMAKE_MATCH_1}" ${ms})
      endif()
    endforeach()
    set(known TRUE)
    break()
  endif()
endforeach()

# The runnable cases in order (disabled ones do not run in a shard either).
set(cases "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  +([^ ]+)$")
    set(test "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "^DISABLED_" AND NOT test MATCHES "^DISABLED_")
      list(APPEND cases "${suite}.${test}")
    endif()
  endif()
endforeach()
list(LENGTH cases count)
math(EXPR shards "(${count} + ${BATCH} - 1) / ${BATCH}")
if(shards EQUAL 0)
  file(WRITE "${OUT}" "")
  return()
endif()
math(EXPR last "${shards} - 1")
foreach(i RANGE ${last})
  set(shard_ms_${i} 0)
endforeach()
set(j 0)
foreach(c IN LISTS cases)
  math(EXPR i "${j} % ${shards}")
  set(ms 1000)
  if(DEFINED "ms_${c}")
    set(ms "${ms_${c}}")
  endif()
  math(EXPR shard_ms_${i} "${shard_ms_${i}} + ${ms}")
  math(EXPR j "${j} + 1")
endforeach()

string(REPLACE "|" ";" LABELS "${LABELS}")
set(script "")
foreach(i RANGE ${last})
  set(name "${NAME}:${i}/${shards}")
  set(cost ${COST})
  if(known)
    math(EXPR cost "${shard_ms_${i}} / 1000 + ${COST}")
  endif()
  string(APPEND script "add_test([==[${name}]==] [==[${EXE}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] "
    "TIMEOUT ${TIMEOUT} COST ${cost} "
    "ENVIRONMENT [==[GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}]==])\n")
  if(LABELS)
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABELS}]==])\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")

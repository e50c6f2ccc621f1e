# Run at build time (cmake -P) after a test program links: counts its cases and writes the CTest
# file that runs them in shards of about BATCH cases, gtest's own sharding (case i goes to shard
# i mod N, so the slow cases of one suite spread over many shards). Under the sanitizers a process
# costs most of a second before its first case (the loader relocates the instrumented game library
# and the leak checker scans it at exit), so one process per case spends more time starting than
# testing.
# Inputs: EXE, NAME, WORKDIR, OUT (the CTest file), BATCH, TIMEOUT, COST, LABELS (";" as "|").
execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}" TIMEOUT 60 OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Listing the cases of ${EXE} failed (${rc}):\n${listing}")
endif()
# Cases are the indented lines; disabled ones do not run in a shard either.
string(REGEX MATCHALL "\n  [^\n]+" cases "${listing}")
set(count 0)
foreach(c IN LISTS cases)
  if(NOT c MATCHES "^\n  DISABLED_")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
math(EXPR shards "(${count} + ${BATCH} - 1) / ${BATCH}")
string(REPLACE "|" ";" LABELS "${LABELS}")
set(script "")
if(shards GREATER 0)
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    set(name "${NAME}:${i}/${shards}")
    string(APPEND script "add_test([==[${name}]==] [==[${EXE}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] "
      "TIMEOUT ${TIMEOUT} COST ${COST} "
      "ENVIRONMENT [==[GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}]==])\n")
    if(LABELS)
      string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABELS}]==])\n")
    endif()
  endforeach()
endif()
file(WRITE "${OUT}" "${script}")

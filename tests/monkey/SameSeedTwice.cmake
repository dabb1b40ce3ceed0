# Runs the monkey twice on one seed and compares the digests of the two runs.
#   cmake -DMONKEY=EXE -P SameSeedTwice.cmake
string(RANDOM LENGTH 9 ALPHABET 0123456789 digits)
set(seed "1${digits}")  # no leading zero, which would read as octal
set(digests)
foreach(run 1 2)
  execute_process(COMMAND ${MONKEY} --seed ${seed} --frames 6000
    RESULT_VARIABLE status OUTPUT_VARIABLE out ECHO_OUTPUT_VARIABLE)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "the monkey of seed ${seed} failed (${status})")
  endif()
  string(REGEX MATCH "monkey: digest ([0-9a-f]+)" found "${out}")
  list(APPEND digests "${CMAKE_MATCH_1}")
endforeach()
list(GET digests 0 first)
list(GET digests 1 second)
if(first STREQUAL "" OR NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of seed ${seed} differ: digests '${first}' and '${second}'")
endif()

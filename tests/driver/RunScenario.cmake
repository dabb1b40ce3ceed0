# Runs one scenario script through the headless game and says how it ended, so that a sanitizer
# report is never read as a failed expect:
#   cmake -DTENRING=EXE -DSCRIPT=FILE -DSANITIZER_EXIT=STATUS [-DJUNIT=REPORT] [-DFLAGS=...]
#         -P RunScenario.cmake
# FLAGS: more options for the game, as a list (--left-handed).
#
# Every failed expect of the script is reported (the runner keeps going), and with JUNIT the
# expects are written to that file as a JUnit XML report.
#
#   status           means
#   0                every expect held
#   1                an expect or a command failed
#   2                a bad script line, command line or layout
#   SANITIZER_EXIT   AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer reported
#   anything else    the game crashed or died otherwise
foreach(var TENRING SCRIPT SANITIZER_EXIT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunScenario.cmake needs -D${var}=...")
  endif()
endforeach()

# Whatever the environment asks, a report ends the run with the status this driver looks for.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:exitcode=${SANITIZER_EXIT}")
set(ENV{UBSAN_OPTIONS} "$ENV{UBSAN_OPTIONS}:exitcode=${SANITIZER_EXIT}")
set(ENV{LSAN_OPTIONS} "$ENV{LSAN_OPTIONS}:exitcode=${SANITIZER_EXIT}")

set(report)
if(DEFINED JUNIT)
  get_filename_component(folder ${JUNIT} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  set(report --junit ${JUNIT})
endif()
execute_process(COMMAND ${TENRING} --headless --seed 1 --keep-going ${FLAGS} ${report} --script ${SCRIPT}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out ECHO_OUTPUT_VARIABLE
  ERROR_VARIABLE err ECHO_ERROR_VARIABLE)

get_filename_component(name ${SCRIPT} NAME)
if(status STREQUAL "0")
  return()
elseif(status STREQUAL "${SANITIZER_EXIT}")
  set(which "a sanitizer")
  if(err MATCHES "ERROR: AddressSanitizer")
    set(which "an AddressSanitizer")
  elseif(err MATCHES "ERROR: LeakSanitizer")
    set(which "a LeakSanitizer")
  elseif(err MATCHES "runtime error:")
    set(which "an UndefinedBehaviorSanitizer")
  endif()
  message(FATAL_ERROR "${name}: ${which} report (exit status ${status}), not a failed expect: "
    "the game has a fault; the report is above")
elseif(status STREQUAL "1")
  message(FATAL_ERROR "${name}: an expect or a command failed (exit status 1)")
elseif(status STREQUAL "2")
  message(FATAL_ERROR "${name}: a bad script line, command line or layout (exit status 2)")
else()
  message(FATAL_ERROR "${name}: the game crashed or died (${status})")
endif()

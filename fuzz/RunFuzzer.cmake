# Runs one fuzzer over a fresh copy of its seeds, so that the committed corpus
# stays as it is, and fails when the fuzzer reports a finding; an input that
# runs for more than 10 seconds is one.
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS})
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${CORPUS})
# A dictionary of the input's words and edge values, where the target has
# one, leads the fuzzer to the values the rules decide on.
set(dictionary)
if(DICT)
  set(dictionary -dict=${DICT})
endif()
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -print_final_stats=1
    ${dictionary} -artifact_prefix=${CORPUS}/../ ${CORPUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); see the crash file above")
endif()

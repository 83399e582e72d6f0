# Runs one fuzzer over a fresh copy of its seeds, so that the committed corpus
# stays as it is, and fails when the fuzzer reports a finding; an input that
# runs for more than 10 seconds is one.
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS})
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${CORPUS})
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -print_final_stats=1
    -artifact_prefix=${CORPUS}/../ ${CORPUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); see the crash file above")
endif()

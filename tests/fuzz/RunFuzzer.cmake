# Runs one fuzz target for a bounded time (cmake -P, from ctest). The seeds are
# copied into a working corpus in the build folder, where libFuzzer adds what it
# finds and leaves crash inputs; the repository is never written to.
# -DFUZZER=<binary> -DSEEDS=<seed folder> -DWORK=<build folder> -DSECONDS=<n>
foreach(var FUZZER SEEDS WORK SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunFuzzer.cmake needs -D${var}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
file(COPY ${SEEDS}/ DESTINATION ${WORK}/corpus)

execute_process(
  COMMAND ${FUZZER}
    -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
    -print_final_stats=1 -artifact_prefix=${WORK}/artifacts/
    ${WORK}/corpus
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a fault (exit status ${result}); the input is in ${WORK}/artifacts/")
endif()

# cmake -DFUZZER=exe -DRUNS=n -DSEEDS=dir -DWORK=dir -P RunFuzzer.cmake
# Runs a libFuzzer target over a fresh copy of nothing but the seeds, so each
# run starts alike; inputs that fail are kept in WORK/failures.
file(REMOVE_RECURSE ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/failures)
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -artifact_prefix=${WORK}/failures/
                        ${WORK}/corpus ${SEEDS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK}/failures")
endif()

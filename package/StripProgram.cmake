# strip_program(PROGRAM STRIP OUTPUT): the program without its debugging
# information. The stripped file's PE time stamp is the program file's time,
# not the time of stripping, so the same program always gives the same bytes.
function(strip_program program strip output)
    file(TIMESTAMP "${program}" stamp "%s" UTC)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${stamp}"
                            "${strip}" --strip-all -o "${output}" "${program}"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Could not strip ${program} into ${output}: ${result}")
    endif()
endfunction()

# cmake -DCASE=found|absent -DSOURCE= -DWORK= -DGENERATOR= -DMAKE_PROGRAM= -DTOOLCHAIN= -DC_COMPILER=
#       -DCXX_COMPILER= -DBUILD_TYPE= -DWARNINGS_AS_ERRORS= -DSANITIZE= -DWINDOWS= -P CheckConfigure.cmake
# A fresh configure of the project with the settings of the build that runs this,
# as a person's first `cmake --preset` is: it must find GoogleTest by itself
# (found), or, told there is none, still configure and build everything but the
# tests, and say so once (absent).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
set(arguments -S "${SOURCE}" -B "${WORK}" -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
              "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" "-DTESSARINE_WARNINGS_AS_ERRORS=${WARNINGS_AS_ERRORS}"
              "-DTESSARINE_SANITIZE=${SANITIZE}")
if(TOOLCHAIN)
    list(APPEND arguments "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
else()
    list(APPEND arguments "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
endif()
if(CASE STREQUAL "absent")
    list(APPEND arguments -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" ${arguments} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The configure failed:\n${output}")
endif()

# The targets the configure made, from the list CMake keeps of their folders.
file(STRINGS "${WORK}/CMakeFiles/TargetDirectories.txt" folders)
set(targets "")
foreach(folder IN LISTS folders)
    if(folder MATCHES "/([^/]+)\\.dir$")
        list(APPEND targets "${CMAKE_MATCH_1}")
    endif()
endforeach()

set(test_programs portable_tests)
set(programs "")
if(WINDOWS)
    list(APPEND test_programs win32_tests program_tests)
    list(APPEND programs Tessarine distribution)
endif()
set(failures "")
foreach(program IN LISTS test_programs)
    if(CASE STREQUAL "found" AND NOT program IN_LIST targets)
        string(APPEND failures "\n  the test program ${program} is not configured")
    elseif(CASE STREQUAL "absent" AND program IN_LIST targets)
        string(APPEND failures "\n  the test program ${program} is configured without GoogleTest")
    endif()
endforeach()

if(CASE STREQUAL "absent")
    foreach(program IN LISTS programs)
        if(NOT program IN_LIST targets)
            string(APPEND failures "\n  ${program} is not configured")
        endif()
    endforeach()
    # The portable build makes libraries of the program, whatever their layout.
    list(FILTER targets INCLUDE REGEX "^tessarine_")
    if(NOT targets)
        string(APPEND failures "\n  no library of the program is configured")
    endif()
    # CMake wraps its warnings: the words are compared, not the lines.
    string(REGEX REPLACE "[ \t\r\n]+" " " words "${output}")
    string(REGEX MATCHALL "The tests built on GoogleTest" said "${words}")
    list(LENGTH said times)
    if(NOT times EQUAL 1)
        string(APPEND failures "\n  the configure said ${times} times that the tests are off, not once")
    endif()
    if(NOT failures)
        execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE build_output
                        ERROR_VARIABLE build_output)
        if(NOT result EQUAL 0)
            string(APPEND failures "\n  the build failed:\n${build_output}")
        elseif(WINDOWS AND NOT EXISTS "${WORK}/Tessarine.zip")
            string(APPEND failures "\n  the build made no package")
        endif()
    endif()
endif()

if(failures)
    message(FATAL_ERROR "A fresh configure (${CASE}) in ${WORK}:${failures}\nIts output:\n${output}")
endif()

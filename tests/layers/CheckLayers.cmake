# cmake -DCOMPILER= -DSETTINGS= -DSOURCES= -P CheckLayers.cmake
# Compiles the sources beside this script as a source of the system layer's
# portable library is compiled (SETTINGS holds its include roots, definitions
# and options): a portable source must not reach a header of a layer above it,
# nor a Win32 header, nor a function that only a Win32 source defines. Each of
# these must fail, and for its own reason; the control must compile, so that
# the others cannot fail merely because the settings are broken.
cmake_minimum_required(VERSION 3.25)
include("${SETTINGS}")

set(command "${COMPILER}")
foreach(definition IN LISTS DEFINITIONS)
    list(APPEND command "-D${definition}")
endforeach()
foreach(root IN LISTS INCLUDE_ROOTS)
    list(APPEND command "-I${root}")
endforeach()
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
list(APPEND command ${flags} ${OPTIONS} ${STANDARD} -fsyntax-only)

# source|what it must do|what the compiler must name in its error
set(cases
    "PortableCall.cpp|compile|"
    "LayerAbove.cpp|fail|pictures/PictureFitting.h"
    "Win32Header.cpp|fail|gui/Form.h"
    "Win32Call.cpp|fail|HandleErrors")
set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 source)
    list(GET case 1 expected)
    list(GET case 2 named)
    execute_process(COMMAND ${command} "${SOURCES}/${source}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(expected STREQUAL "compile" AND NOT result EQUAL 0)
        string(APPEND failures "\n  ${source} does not compile:\n${output}")
    elseif(expected STREQUAL "fail" AND result EQUAL 0)
        string(APPEND failures "\n  ${source} compiles")
    elseif(expected STREQUAL "fail")
        # An error line must name it: a failure elsewhere proves nothing.
        # (Semicolons and brackets would bend the lines as a CMake list.)
        string(REGEX REPLACE "[][;]" " " text "${output}")
        string(REPLACE "\n" ";" lines "${text}")
        set(named_in_error FALSE)
        foreach(line IN LISTS lines)
            string(FIND "${line}" "${named}" at)
            if(line MATCHES "error" AND NOT at EQUAL -1)
                set(named_in_error TRUE)
            endif()
        endforeach()
        if(NOT named_in_error)
            string(APPEND failures "\n  ${source} fails, but no error names ${named}:\n${output}")
        endif()
    endif()
endforeach()
if(failures)
    list(JOIN command " " shown)
    message(FATAL_ERROR "Compiled as the system layer's portable sources are (${shown}):${failures}")
endif()

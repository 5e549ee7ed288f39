# cmake -DSOURCE_DIR=<src> -P CheckWideCalls.cmake: fails when a source file of
# the program calls the ANSI variant of a system function ("::MessageBoxA(").
# The program's texts are UTF-8, which an A function would take for the ANSI
# code page: every text goes to the system through the W variant.
#
# The one A call left takes no text of the program's: the version query, whose
# 148-byte record the program reads only the version numbers of.
cmake_minimum_required(VERSION 3.25)
set(allowed GetVersionExA)
file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(bad "")
foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "::[A-Z][A-Za-z0-9]*[a-z0-9]A[ \t]*\\(")
    foreach(line IN LISTS lines)
        string(REGEX MATCHALL "::[A-Z][A-Za-z0-9]*[a-z0-9]A[ \t]*\\(" calls "${line}")
        foreach(call IN LISTS calls)
            string(REGEX REPLACE "^::([A-Za-z0-9]+)[ \t]*\\($" "\\1" name "${call}")
            if(NOT name IN_LIST allowed)
                file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
                string(APPEND bad "\n  ${where}: ${name}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(bad)
    message(FATAL_ERROR "Calls of a system function's ANSI variant (call its W variant with WideFromUtf8):${bad}")
endif()

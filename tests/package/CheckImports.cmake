# cmake -DPROGRAM= -DOBJDUMP= -P CheckImports.cmake
# The program needs nothing but what every Windows has: each DLL it imports
# is one of the system's. A DLL of a library linked in by its import library
# (libjpeg-8.dll, say) is on the build machine only, and the program does not
# start on a player's ("not found", status c0000135).
cmake_minimum_required(VERSION 3.25)
if(NOT OBJDUMP)
    message(FATAL_ERROR "No objdump to read the program's imports with.")
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${headers}")
if(NOT lines)
    message(FATAL_ERROR "${PROGRAM} lists no imported DLL: its import table was not read")
endif()

# Windows' own, as every Windows since XP has them in its system folder; the
# C run time's API sets are the system's on Windows 10 and 11.
set(system_dlls advapi32 comctl32 comdlg32 gdi32 gdiplus kernel32 mpr msvcrt ole32 oleacc oleaut32 shell32 shlwapi
                user32 uxtheme version)
set(imported "")
set(foreign "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^DLL Name: *" "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.dll$" "" name "${name}")
    list(APPEND imported "${dll}")
    if(NOT name IN_LIST system_dlls AND NOT name MATCHES "^api-ms-win-")
        list(APPEND foreign "${dll}")
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "${PROGRAM} imports DLLs that are not the system's: ${foreign} (all it imports: ${imported})")
endif()
message(STATUS "The program imports only the system's DLLs: ${imported}")

# The slots of a parallel test run under Wine: ctest gives each Win32 test a
# Wine prefix of its own ("wineprefix") and each scenario a prefix with an X
# display of its own ("display"), so that tests which share a desktop, its
# focus, a single-instance guard or a registry key never meet. tools/test
# makes the prefixes and displays that test-slots.txt names; test-slots.json
# is the resources file ctest reads for the win32 test preset.
if(NOT (WIN32 AND CMAKE_CROSSCOMPILING AND NOT CMAKE_HOST_WIN32))
    return()
endif()

cmake_host_system_information(RESULT tessarine_cores QUERY NUMBER_OF_LOGICAL_CORES)
# A prefix's tests keep a core busy, its wineserver a little of another.
math(EXPR tessarine_default_prefixes "${tessarine_cores} * 3 / 4")
if(tessarine_default_prefixes LESS 1)
    set(tessarine_default_prefixes 1)
endif()
math(EXPR tessarine_default_displays "${tessarine_cores} / 5")
if(tessarine_default_displays LESS 1)
    set(tessarine_default_displays 1)
endif()
set(TESSARINE_TEST_PREFIXES ${tessarine_default_prefixes} CACHE STRING
    "Wine prefixes the Win32 tests run in side by side")
set(TESSARINE_TEST_DISPLAYS ${tessarine_default_displays} CACHE STRING
    "X displays (with a prefix each) the scenarios run on side by side")

function(tessarine_slot_list kind count out)
    set(items "")
    math(EXPR last "${count} - 1")
    foreach(slot RANGE 0 ${last})
        if(items)
            string(APPEND items ", ")
        endif()
        string(APPEND items "{\"id\": \"${slot}\", \"slots\": 1}")
    endforeach()
    set(${out} "\"${kind}\": [${items}]" PARENT_SCOPE)
endfunction()
tessarine_slot_list(wineprefix ${TESSARINE_TEST_PREFIXES} tessarine_prefix_slots)
tessarine_slot_list(display ${TESSARINE_TEST_DISPLAYS} tessarine_display_slots)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test-slots.json CONTENT
     "{\"version\": {\"major\": 1, \"minor\": 0},\n \"local\": [{${tessarine_prefix_slots},\n            ${tessarine_display_slots}}]}\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test-slots.txt CONTENT
     "wineprefix ${TESSARINE_TEST_PREFIXES}\ndisplay ${TESSARINE_TEST_DISPLAYS}\n")

# What a test in a prefix of its own, and a scenario on a display of its own, asks of ctest.
set(TESSARINE_PREFIX_SLOT "wineprefix:1")
set(TESSARINE_DISPLAY_SLOT "display:1")

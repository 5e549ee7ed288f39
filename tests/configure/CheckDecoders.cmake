# cmake -DCASE=installed|fetched -DSOURCE= -DWORK= -DGENERATOR= -DMAKE_PROGRAM= -DTOOLCHAIN= -DBUILD_TYPE=
#       -DSOURCES= -P CheckDecoders.cmake
# A configure without the decoders' sources in the build tree, with the
# settings of the build that runs this:
#   installed  a MINGW32 prefix as MSYS2's, holding each decoder both as a
#              static archive and as an import library (.dll.a): the static
#              ones are taken; with import libraries alone, or one named, the
#              configure stops and says why;
#   fetched    the configure fetches the sources itself, with the command
#              tools/setup runs (here a stand-in that takes them from SOURCES).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/no-sources")
set(failures "")

# configure(NAME RESULT OUTPUT arguments...): a fresh configure in WORK/NAME.
function(configure name result_variable output_variable)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}/${name}" -G "${GENERATOR}"
                            "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
                            -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON ${ARGN}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${result_variable} "${result}" PARENT_SCOPE)
    string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
    set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

# How often the stand-in fetched.
function(fetches value_variable)
    set(runs "")
    if(EXISTS "${WORK}/fetch-runs")
        file(STRINGS "${WORK}/fetch-runs" runs)
    endif()
    list(LENGTH runs times)
    set(${value_variable} ${times} PARENT_SCOPE)
endfunction()

function(cached name variable value_variable)
    file(STRINGS "${WORK}/${name}/CMakeCache.txt" line REGEX "^${variable}:[A-Z]+=")
    string(REGEX REPLACE "^[^=]*=" "" line "${line}")
    set(${value_variable} "${line}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "installed")
    # MSYS2's layout under a root of its own, which the cross toolchain searches.
    macro(make_prefix prefix)
        file(MAKE_DIRECTORY "${prefix}/mingw32/include/webp" "${prefix}/mingw32/lib")
        file(WRITE "${prefix}/mingw32/include/jpeglib.h" "/* a stand-in */\n")
        file(WRITE "${prefix}/mingw32/include/webp/decode.h" "/* a stand-in */\n")
        file(WRITE "${prefix}/mingw32/include/spng.h" "/* a stand-in */\n")
        file(WRITE "${prefix}/mingw32/include/zlib.h" "/* a stand-in */\n")
        foreach(archive IN ITEMS ${ARGN})
            file(WRITE "${prefix}/mingw32/lib/${archive}" "")
        endforeach()
        file(WRITE "${prefix}/toolchain.cmake"
             "include(\"${TOOLCHAIN}\")\nlist(APPEND CMAKE_FIND_ROOT_PATH \"${prefix}\")\n")
    endmacro()
    set(common "-DTESSARINE_DECODER_SOURCES=${WORK}/no-sources" -DTESSARINE_FETCH_DECODERS=OFF
               -DCMAKE_PREFIX_PATH=/mingw32)

    make_prefix("${WORK}/both" libjpeg.dll.a libjpeg.a libwebp.dll.a libwebp.a libspng.dll.a libspng_static.a
                libz.dll.a libz.a)
    configure(both-build result output ${common} "-DCMAKE_TOOLCHAIN_FILE=${WORK}/both/toolchain.cmake")
    if(NOT result EQUAL 0)
        string(APPEND failures "\n  with both kinds of archives the configure failed: ${output}")
    else()
        foreach(pair "TESSARINE_JPEG_LIBRARY|libjpeg.a" "TESSARINE_WEBP_LIBRARY|libwebp.a"
                     "TESSARINE_PNG_LIBRARY|libspng_static.a" "TESSARINE_ZLIB_LIBRARY|libz.a")
            string(REPLACE "|" ";" pair "${pair}")
            list(GET pair 0 variable)
            list(GET pair 1 archive)
            cached(both-build ${variable} found)
            if(NOT found STREQUAL "${WORK}/both/mingw32/lib/${archive}")
                string(APPEND failures "\n  ${variable} is \"${found}\", not the static ${archive}")
            endif()
        endforeach()
    endif()

    make_prefix("${WORK}/imports" libjpeg.dll.a libwebp.dll.a libspng.dll.a libz.dll.a)
    configure(imports-build result output ${common} "-DCMAKE_TOOLCHAIN_FILE=${WORK}/imports/toolchain.cmake")
    if(result EQUAL 0)
        string(APPEND failures "\n  with import libraries alone the configure went on")
    elseif(NOT output MATCHES "static archives \\(libjpeg\\.a, libwebp\\.a, libspng_static\\.a, libz\\.a\\)")
        string(APPEND failures "\n  with import libraries alone the configure did not ask for the static archives: ${output}")
    endif()

    configure(named-build result output ${common} "-DCMAKE_TOOLCHAIN_FILE=${WORK}/both/toolchain.cmake"
              "-DTESSARINE_JPEG_LIBRARY=${WORK}/both/mingw32/lib/libjpeg.dll.a")
    if(result EQUAL 0)
        string(APPEND failures "\n  an import library named as the decoder was taken")
    elseif(NOT output MATCHES "an import library")
        string(APPEND failures "\n  an import library named as the decoder was refused without saying why: ${output}")
    endif()
elseif(CASE STREQUAL "fetched")
    # The stand-in fetches as tools/decoder-sources does: each pinned package
    # into the folder it is given, with its version beside it.
    file(STRINGS "${SOURCE}/tools/decoders.txt" pins REGEX "^[a-z]")
    set(script "#!/bin/bash\nset -eu\necho run >>\"${WORK}/fetch-runs\"\n")
    foreach(pin IN LISTS pins)
        string(REGEX REPLACE " .*$" "" package "${pin}")
        string(APPEND script "ln -s \"${SOURCES}/${package}\" \"$TESSARINE_DECODER_SOURCES/${package}\"\n"
                             "cp \"${SOURCES}/${package}.version\" \"$TESSARINE_DECODER_SOURCES/${package}.version\"\n")
    endforeach()
    file(WRITE "${WORK}/fetch-standin" "${script}")
    configure(fetched-build result output "-DTESSARINE_DECODER_SOURCES=${WORK}/fetched-sources"
              "-DTESSARINE_DECODER_FETCH=${WORK}/fetch-standin" "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
    if(NOT result EQUAL 0)
        string(APPEND failures "\n  the configure without the sources failed: ${output}")
    elseif(NOT output MATCHES "Picture decoders: built from the sources in ${WORK}/fetched-sources")
        string(APPEND failures "\n  the configure did not build the decoders from the sources it fetched: ${output}")
    endif()
    fetches(times)
    if(NOT times EQUAL 1)
        string(APPEND failures "\n  the sources were fetched ${times} times, not once")
    endif()
    # Fetched once, a second configure has them.
    configure(fetched-build result output)
    fetches(times)
    if(NOT result EQUAL 0 OR NOT times EQUAL 1)
        string(APPEND failures "\n  a second configure fetched again or failed (${times} fetches): ${output}")
    endif()
endif()

if(failures)
    message(FATAL_ERROR "The configure without the decoders' sources (${CASE}):${failures}")
endif()

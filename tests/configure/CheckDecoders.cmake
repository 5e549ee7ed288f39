# cmake -DCASE=installed -DSOURCE= -DWORK= -DGENERATOR= -DMAKE_PROGRAM= -DTOOLCHAIN= -DBUILD_TYPE=
#       -P CheckDecoders.cmake
# A configure without the decoders' sources in the build tree, with the
# settings of the build that runs this:
#   installed  a MINGW32 prefix as MSYS2's, holding each decoder both as a
#              static archive and as an import library (.dll.a): the static
#              ones are taken; with import libraries alone, or one named, the
#              configure stops and says why.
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
    set(common "-DTESSARINE_DECODER_SOURCES=${WORK}/no-sources"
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
endif()

if(failures)
    message(FATAL_ERROR "The configure without the decoders' sources (${CASE}):${failures}")
endif()

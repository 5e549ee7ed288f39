# The picture decoders of the program: libjpeg-turbo, libwebp, and libspng
# over zlib, built for this build's target from Debian's source packages at
# the versions pinned in tools/decoders.txt (tools/setup fetches them into
# build/sources), static and with their SIMD code. Defines the targets
# tessarine_jpeg, tessarine_webp and tessarine_png. Missing sources are
# fetched at the configure where the machine can (as tools/setup does);
# without them (a build on Windows, say) installed libraries of them are
# taken instead, linked in.
include(ExternalProject)

set(TESSARINE_DECODER_SOURCES "${PROJECT_SOURCE_DIR}/build/sources" CACHE PATH
    "Folder holding the decoders' source packages as tools/decoder-sources fetches them")

option(TESSARINE_FETCH_DECODERS "Fetch the decoders' pinned sources when they are missing and the machine can" ON)
set(TESSARINE_DECODER_FETCH "${PROJECT_SOURCE_DIR}/tools/decoder-sources" CACHE FILEPATH
    "The command that fetches the decoders' sources into TESSARINE_DECODER_SOURCES, as tools/setup runs it")

file(STRINGS ${PROJECT_SOURCE_DIR}/tools/decoders.txt tessarine_decoder_pins REGEX "^[a-z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/decoders.txt)

# tessarine_check_decoder_sources(): whether every pinned package lies in
# TESSARINE_DECODER_SOURCES at its version (tessarine_decoders_fetched), and
# the last one missing (tessarine_decoder_missing).
macro(tessarine_check_decoder_sources)
    set(tessarine_decoders_fetched ON)
    foreach(pin IN LISTS tessarine_decoder_pins)
        string(REGEX REPLACE "^([^ ]+) +([^ ]+)$" "\\1;\\2" pin "${pin}")
        list(GET pin 0 package)
        list(GET pin 1 version)
        set(fetched "")
        if(EXISTS ${TESSARINE_DECODER_SOURCES}/${package}.version)
            file(STRINGS ${TESSARINE_DECODER_SOURCES}/${package}.version fetched LIMIT_COUNT 1)
        endif()
        if(NOT fetched STREQUAL version OR NOT EXISTS ${TESSARINE_DECODER_SOURCES}/${package}/CMakeLists.txt)
            set(tessarine_decoders_fetched OFF)
            set(tessarine_decoder_missing "${package} ${version}")
        endif()
        # A new pin or newly fetched sources configure the build again.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TESSARINE_DECODER_SOURCES}/${package}.version)
    endforeach()
endmacro()

tessarine_check_decoder_sources()
# A fresh clone: the configure fetches them itself, as tools/setup would,
# where the machine has Debian's apt and dpkg-dev to fetch them with.
if(NOT tessarine_decoders_fetched AND TESSARINE_FETCH_DECODERS AND CMAKE_HOST_UNIX)
    find_program(TESSARINE_BASH bash)
    find_program(TESSARINE_APT_GET apt-get)
    find_program(TESSARINE_DPKG_SOURCE dpkg-source)
    if(TESSARINE_BASH AND TESSARINE_APT_GET AND TESSARINE_DPKG_SOURCE)
        message(STATUS "Picture decoders: fetching their sources (${tessarine_decoder_missing} missing in "
                       "${TESSARINE_DECODER_SOURCES}) with ${TESSARINE_DECODER_FETCH}")
        file(MAKE_DIRECTORY ${TESSARINE_DECODER_SOURCES})
        execute_process(COMMAND ${CMAKE_COMMAND} -E env TESSARINE_DECODER_SOURCES=${TESSARINE_DECODER_SOURCES}
                                ${TESSARINE_BASH} ${TESSARINE_DECODER_FETCH}
                        RESULT_VARIABLE fetch_result)
        if(NOT fetch_result EQUAL 0)
            message(WARNING "The picture decoders' sources could not be fetched (${fetch_result}); "
                            "tools/setup installs what fetching them needs.")
        endif()
        tessarine_check_decoder_sources()
    endif()
endif()

# tessarine_decoder(target package library build-target cmake-arguments...): builds
# the package's library, and only that, in the build tree.
function(tessarine_decoder target package library build_target)
    set(source ${TESSARINE_DECODER_SOURCES}/${package})
    set(binary ${CMAKE_BINARY_DIR}/decoders/${package})
    # Nothing is installed; the prefix only has to be a path of this machine.
    set(arguments -DCMAKE_BUILD_TYPE=Release -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}
                  -DCMAKE_INSTALL_PREFIX=${binary}/unused-prefix)
    if(CMAKE_TOOLCHAIN_FILE)
        list(APPEND arguments -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
    else()
        # Native programs link as position-independent executables.
        list(APPEND arguments -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER} -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
    endif()
    ExternalProject_Add(${target}_build
        SOURCE_DIR ${source}
        BINARY_DIR ${binary}
        CMAKE_GENERATOR ${CMAKE_GENERATOR}
        CMAKE_ARGS ${arguments} ${ARGN}
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${build_target}
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${binary}/${library}
        LOG_CONFIGURE ON
        LOG_BUILD ON
        LOG_OUTPUT_ON_FAILURE ON
        EXCLUDE_FROM_ALL ON)
    file(MAKE_DIRECTORY ${binary})
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${binary}/${library})
    add_dependencies(${target} ${target}_build)
endfunction()

if(tessarine_decoders_fetched)
    # TurboJPEG off: with it, each SIMD dispatch reads a thread-local flag,
    # which mingw emulates slowly. Without nasm the SIMD code would go unseen.
    tessarine_decoder(tessarine_jpeg libjpeg-turbo libjpeg.a jpeg-static
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DREQUIRE_SIMD=ON -DWITH_TURBOJPEG=OFF)
    set_target_properties(tessarine_jpeg PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
        "${TESSARINE_DECODER_SOURCES}/libjpeg-turbo;${CMAKE_BINARY_DIR}/decoders/libjpeg-turbo")

    tessarine_decoder(tessarine_webp libwebp libwebp.a webp
        -DBUILD_SHARED_LIBS=OFF -DWEBP_ENABLE_SIMD=ON -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF
        -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF
        -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF)
    set_target_properties(tessarine_webp PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
        "${TESSARINE_DECODER_SOURCES}/libwebp/src")
    if(NOT WIN32)
        find_package(Threads REQUIRED)
        set_target_properties(tessarine_webp PROPERTIES INTERFACE_LINK_LIBRARIES "Threads::Threads;m")
    endif()

    # zlib and libspng are compiled here from their sources: zlib's own CMake
    # renames the source tree's zconf.h, and libspng's does not configure
    # without its shared library. Optimised in every build type: the debug
    # builds' tests decode large pictures too.
    set(zlib_source ${TESSARINE_DECODER_SOURCES}/zlib)
    add_library(tessarine_zlib STATIC EXCLUDE_FROM_ALL
        ${zlib_source}/adler32.c ${zlib_source}/compress.c ${zlib_source}/crc32.c ${zlib_source}/deflate.c ${zlib_source}/inffast.c
        ${zlib_source}/inflate.c ${zlib_source}/inftrees.c ${zlib_source}/trees.c ${zlib_source}/zutil.c)
    target_include_directories(tessarine_zlib SYSTEM PUBLIC ${zlib_source})
    target_compile_options(tessarine_zlib PRIVATE -O2 -w)
    if(NOT WIN32)
        set_target_properties(tessarine_zlib PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()

    set(spng_source ${TESSARINE_DECODER_SOURCES}/libspng/spng)
    add_library(tessarine_png STATIC EXCLUDE_FROM_ALL ${spng_source}/spng.c)
    target_include_directories(tessarine_png SYSTEM PUBLIC ${spng_source})
    target_compile_definitions(tessarine_png PUBLIC SPNG_STATIC)
    # gcc's SSE intrinsics headers do not compile for i686 without it; its filters use them.
    target_compile_options(tessarine_png PRIVATE -O2 -w $<$<EQUAL:${CMAKE_SIZEOF_VOID_P},4>:-msse2>)
    target_link_libraries(tessarine_png PUBLIC tessarine_zlib $<$<NOT:$<BOOL:${WIN32}>>:m>)
    if(NOT WIN32)
        set_target_properties(tessarine_png PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    message(STATUS "Picture decoders: built from the sources in ${TESSARINE_DECODER_SOURCES}")
elseif(WIN32)
    # The installed ones (MSYS2's, say), linked in: the static archives by
    # their names, for MinGW's search takes an import library (.dll.a) first,
    # and a program linked to one needs the decoder's DLL on the player's
    # machine, where it is not.
    find_path(TESSARINE_JPEG_INCLUDE_DIR jpeglib.h)
    find_library(TESSARINE_JPEG_LIBRARY NAMES libjpeg.a)
    find_path(TESSARINE_WEBP_INCLUDE_DIR webp/decode.h)
    find_library(TESSARINE_WEBP_LIBRARY NAMES libwebp.a)
    find_path(TESSARINE_PNG_INCLUDE_DIR spng.h)
    find_library(TESSARINE_PNG_LIBRARY NAMES libspng_static.a libspng.a)
    find_path(TESSARINE_ZLIB_INCLUDE_DIR zlib.h)
    find_library(TESSARINE_ZLIB_LIBRARY NAMES libz.a)
    set(tessarine_installed_decoders JPEG WEBP PNG ZLIB)
    foreach(decoder IN LISTS tessarine_installed_decoders)
        if(TESSARINE_${decoder}_LIBRARY MATCHES "\\.dll\\.a$")
            message(FATAL_ERROR "TESSARINE_${decoder}_LIBRARY is ${TESSARINE_${decoder}_LIBRARY}, an import "
                                "library: the program would need the decoder's DLL beside it. Name the static "
                                "archive (libjpeg.a, libwebp.a, libspng_static.a, libz.a).")
        endif()
    endforeach()
    foreach(decoder IN LISTS tessarine_installed_decoders)
        if(NOT TESSARINE_${decoder}_INCLUDE_DIR OR NOT TESSARINE_${decoder}_LIBRARY)
            message(FATAL_ERROR "The picture decoders' sources are missing (${tessarine_decoder_missing} in "
                                "${TESSARINE_DECODER_SOURCES}): tools/setup fetches them from Debian's archive. "
                                "Elsewhere install libjpeg-turbo, libwebp, libspng and zlib for the target, with "
                                "their static archives (libjpeg.a, libwebp.a, libspng_static.a, libz.a).")
        endif()
    endforeach()
    foreach(decoder IN LISTS tessarine_installed_decoders)
        string(TOLOWER ${decoder} name)
        add_library(tessarine_${name} STATIC IMPORTED GLOBAL)
        set_target_properties(tessarine_${name} PROPERTIES IMPORTED_LOCATION ${TESSARINE_${decoder}_LIBRARY}
                                                           INTERFACE_INCLUDE_DIRECTORIES
                                                           ${TESSARINE_${decoder}_INCLUDE_DIR})
    endforeach()
    # A static libspng exports nothing as a DLL's would.
    set_target_properties(tessarine_png PROPERTIES INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC
                                                   INTERFACE_LINK_LIBRARIES tessarine_zlib)
    message(STATUS "Picture decoders: the installed ${TESSARINE_JPEG_LIBRARY}, ${TESSARINE_WEBP_LIBRARY}, "
                   "${TESSARINE_PNG_LIBRARY} and ${TESSARINE_ZLIB_LIBRARY}")
else()
    find_package(JPEG)
    find_path(TESSARINE_WEBP_INCLUDE_DIR webp/decode.h)
    find_library(TESSARINE_WEBP_LIBRARY NAMES webp)
    if(NOT JPEG_FOUND OR NOT TESSARINE_WEBP_INCLUDE_DIR OR NOT TESSARINE_WEBP_LIBRARY)
        message(FATAL_ERROR "The picture decoders' sources are missing (${tessarine_decoder_missing} in "
                            "${TESSARINE_DECODER_SOURCES}): tools/setup fetches them from Debian's archive. "
                            "Elsewhere install libjpeg-turbo and libwebp for the target.")
    endif()
    add_library(tessarine_jpeg INTERFACE IMPORTED GLOBAL)
    target_link_libraries(tessarine_jpeg INTERFACE JPEG::JPEG)
    add_library(tessarine_webp STATIC IMPORTED GLOBAL)
    set_target_properties(tessarine_webp PROPERTIES IMPORTED_LOCATION ${TESSARINE_WEBP_LIBRARY}
                                                    INTERFACE_INCLUDE_DIRECTORIES ${TESSARINE_WEBP_INCLUDE_DIR})
    find_package(ZLIB REQUIRED)
    find_path(TESSARINE_SPNG_INCLUDE_DIR spng.h)
    find_library(TESSARINE_SPNG_LIBRARY NAMES spng_static spng)
    if(NOT TESSARINE_SPNG_INCLUDE_DIR OR NOT TESSARINE_SPNG_LIBRARY)
        message(FATAL_ERROR "libspng is missing: tools/setup fetches its sources from Debian's archive. "
                            "Elsewhere install libspng for the target.")
    endif()
    add_library(tessarine_png STATIC IMPORTED GLOBAL)
    set_target_properties(tessarine_png PROPERTIES IMPORTED_LOCATION ${TESSARINE_SPNG_LIBRARY}
                                                   INTERFACE_INCLUDE_DIRECTORIES ${TESSARINE_SPNG_INCLUDE_DIR}
                                                   INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
    if(TESSARINE_SPNG_LIBRARY MATCHES "spng_static")
        set_target_properties(tessarine_png PROPERTIES INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC)
    endif()
    message(STATUS "Picture decoders: the installed libjpeg, libwebp and libspng")
endif()

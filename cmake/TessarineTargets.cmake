# Compiler settings shared by every target of the project (not by GoogleTest).
function(tessarine_target_settings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
    if(TESSARINE_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(TESSARINE_SANITIZE AND NOT WIN32)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                 -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# GoogleTest for the test programs; sets TESSARINE_GOOGLETEST_FOUND. Sources
# are built with the project's own toolchain: those named by
# TESSARINE_GOOGLETEST_SOURCE_DIR (and no others then), or else Debian's in
# /usr/src/googletest. Without sources, a native build takes an installed
# GoogleTest; a cross build cannot link the host's. CMAKE_DISABLE_FIND_PACKAGE_GTest
# and CMAKE_REQUIRE_FIND_PACKAGE_GTest mean here what they mean to find_package.
macro(tessarine_find_googletest)
    set(TESSARINE_GOOGLETEST_FOUND OFF)
    set(tessarine_googletest_sources "")
    if(CMAKE_DISABLE_FIND_PACKAGE_GTest)
        set(tessarine_googletest_absence "CMAKE_DISABLE_FIND_PACKAGE_GTest is set")
    elseif(TESSARINE_GOOGLETEST_SOURCE_DIR)
        if(NOT EXISTS "${TESSARINE_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
            message(FATAL_ERROR "TESSARINE_GOOGLETEST_SOURCE_DIR is ${TESSARINE_GOOGLETEST_SOURCE_DIR}, which holds "
                                "no GoogleTest sources. Name the folder that does, or leave it empty to let the "
                                "build look for GoogleTest itself.")
        endif()
        set(tessarine_googletest_sources "${TESSARINE_GOOGLETEST_SOURCE_DIR}")
    elseif(EXISTS /usr/src/googletest/CMakeLists.txt)
        set(tessarine_googletest_sources /usr/src/googletest)
    elseif(CMAKE_CROSSCOMPILING)
        string(CONCAT tessarine_googletest_absence
               "there are no GoogleTest sources in /usr/src/googletest (Debian's package googletest), and an "
               "installed GoogleTest is built for the host, not for this cross build; set "
               "TESSARINE_GOOGLETEST_SOURCE_DIR to GoogleTest's sources")
    else()
        find_package(GTest)
        if(GTest_FOUND)
            set(TESSARINE_GOOGLETEST_FOUND ON)
        else()
            string(CONCAT tessarine_googletest_absence
                   "neither sources in /usr/src/googletest (Debian's package googletest) nor an installed "
                   "GoogleTest were found; install one or set TESSARINE_GOOGLETEST_SOURCE_DIR to its sources")
        endif()
    endif()

    if(tessarine_googletest_sources)
        set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
        add_subdirectory(${tessarine_googletest_sources} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
        if(NOT TARGET GTest::gtest_main)
            add_library(GTest::gtest ALIAS gtest)
            add_library(GTest::gtest_main ALIAS gtest_main)
        endif()
        set(TESSARINE_GOOGLETEST_FOUND ON)
        message(STATUS "GoogleTest: built from ${tessarine_googletest_sources}")
    endif()

    if(TESSARINE_GOOGLETEST_FOUND)
        include(GoogleTest)
    elseif(CMAKE_REQUIRE_FIND_PACKAGE_GTest)
        message(FATAL_ERROR "GoogleTest is required, but ${tessarine_googletest_absence}.")
    else()
        set(tessarine_googletest_users "The tests built on GoogleTest are")
        if(WIN32)
            string(CONCAT tessarine_googletest_users "The tests built on GoogleTest, and the benchmarks that "
                          "share their support code, are")
        endif()
        message(WARNING "${tessarine_googletest_users} off: ${tessarine_googletest_absence}. "
                        "Everything else builds as ever.")
    endif()
endmacro()

# The folder and every folder added below it.
function(tessarine_folders_below folder result)
    get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    set(folders ${folder})
    foreach(subfolder IN LISTS below)
        tessarine_folders_below(${subfolder} more)
        list(APPEND folders ${more})
    endforeach()
    set(${result} ${folders} PARENT_SCOPE)
endfunction()

# windres does not tell the build which files a script takes in: the script
# is built again when one of them changes, in every folder whose programs
# take that script.
function(tessarine_resource_depends script)
    tessarine_folders_below(${PROJECT_SOURCE_DIR} folders)
    set_source_files_properties(${script} DIRECTORY ${folders} PROPERTIES OBJECT_DEPENDS "${ARGN}")
endfunction()

# tessarine_delay_loaded_library(name dll): a library to link instead of the
# system's `dll` whose functions load the DLL at the first call of one of them.
# For DLLs that only a player's action needs (the file dialogs), so that the
# start does not load them and what they load in turn. The functions are
# those listed in cmake/delay-loaded/<dll>.def; one missing there does not
# link. Without a dlltool the DLL is linked as usual.
function(tessarine_delay_loaded_library name dll)
    add_library(${name} INTERFACE)
    if(NOT CMAKE_DLLTOOL)
        target_link_libraries(${name} INTERFACE ${dll})
        return()
    endif()
    set(definition ${PROJECT_SOURCE_DIR}/cmake/delay-loaded/${dll}.def)
    set(library ${CMAKE_BINARY_DIR}/delay-loaded/lib${dll}-delayed.a)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/delay-loaded)
    # -k: the DLL exports the names without their stdcall suffix.
    execute_process(COMMAND ${CMAKE_DLLTOOL} -k -d ${definition} -y ${library}
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "No delay-loading import library of ${dll} from ${definition}: ${errors}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${definition})
    target_link_libraries(${name} INTERFACE ${library})
    # The headers declare the functions dllimport, so the code names only
    # their table slots. Each slot first holds the function's loading stub,
    # which ld drops unless its own symbol is wanted: a call would jump to 0.
    set(pattern "^[A-Za-z_][A-Za-z0-9_]*@[0-9]+")
    file(STRINGS ${definition} lines REGEX "${pattern}")
    set(prefix "")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(prefix "_")
    endif()
    foreach(line IN LISTS lines)
        # Without what may follow on the line (a carriage return, say).
        string(REGEX MATCH "${pattern}" export "${line}")
        target_link_options(${name} INTERFACE "LINKER:-u,${prefix}${export}")
    endforeach()
endfunction()

# cmake -DSOURCE_DIR=<src> -P CheckIncludes.cmake: fails when a source file of
# the program includes a header of its own other than through the layers'
# include roots ("text/X.h", "gui/X.h", "system/X.h", "pictures/X.h",
# "install/X.h", "game/core/X.h", "game/window/X.h"). An include beside the
# including file or up out of its folder would bypass the roots, and with them
# the rule that a layer sees only the layers below it.
file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(bad "")
foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
        if(NOT header MATCHES "^(text|gui|system|pictures|install|game/core|game/window)/[A-Za-z0-9_]+\\.h$")
            file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
            string(APPEND bad "\n  ${where}: #include \"${header}\"")
        endif()
    endforeach()
endforeach()
if(bad)
    message(FATAL_ERROR "Includes that bypass the layers' include roots (write \"layer/Name.h\"):${bad}")
endif()

# cmake -DPROGRAM=Tessarine.exe -DSTRIP=strip -DSOURCE=package -DFOLDER=.../Tessarine -DZIP=.../Tessarine.zip
#       -P MakePackage.cmake
# Makes the distribution folder afresh, so nothing of an earlier build stays in
# it, and zips it with the folder itself at the top of the zip. The player gets
# the program without its debugging information: a fifteenth of its size.
foreach(variable PROGRAM STRIP SOURCE FOLDER ZIP)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "MakePackage.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
include("${CMAKE_CURRENT_LIST_DIR}/StripProgram.cmake")
strip_program("${PROGRAM}" "${STRIP}" "${FOLDER}/Install.exe")
foreach(name "Help.html" "Readme.txt" "Send me an email.url" "Visit my site.url")
    file(COPY_FILE "${SOURCE}/${name}" "${FOLDER}/${name}")
endforeach()

file(REMOVE "${ZIP}")
get_filename_component(parent "${FOLDER}" DIRECTORY)
get_filename_component(top "${FOLDER}" NAME)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${top}"
                WORKING_DIRECTORY "${parent}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not make ${ZIP}: ${result}")
endif()

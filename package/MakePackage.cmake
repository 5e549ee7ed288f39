# cmake -DPROGRAM=Tessarine.exe -DSOURCE=package -DFOLDER=.../Tessarine -DZIP=.../Tessarine.zip -P MakePackage.cmake
# Makes the distribution folder afresh, so nothing of an earlier build stays in
# it, and zips it with the folder itself at the top of the zip.
foreach(variable PROGRAM SOURCE FOLDER ZIP)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "MakePackage.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(COPY_FILE "${PROGRAM}" "${FOLDER}/Install.exe")
foreach(name "Readme.txt" "Send me an email.url" "Visit my site.url")
    file(COPY_FILE "${SOURCE}/${name}" "${FOLDER}/${name}")
endforeach()
if(EXISTS "${SOURCE}/Help.html")
    file(COPY_FILE "${SOURCE}/Help.html" "${FOLDER}/Help.html")
else()
    message(STATUS "The help document package/Help.html is not there yet: the package goes without it.")
endif()

file(REMOVE "${ZIP}")
get_filename_component(parent "${FOLDER}" DIRECTORY)
get_filename_component(top "${FOLDER}" NAME)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${top}"
                WORKING_DIRECTORY "${parent}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not make ${ZIP}: ${result}")
endif()

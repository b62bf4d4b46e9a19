# Builds the planted layers of PLANTED in WORK and prints what the build said, for the test to read.
# Run as: cmake -DPLANTED=<folder> -DWORK=<folder> -DSOURCE=<project folder> -DGENERATOR=<name> -P layer_links.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${PLANTED}" -B "${WORK}" -G "${GENERATOR}"
                        -DRAVELUND_SOURCE_DIR=${SOURCE}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "The planted layers do not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --target store_link_check
                OUTPUT_VARIABLE store ERROR_VARIABLE store RESULT_VARIABLE store_result)
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --target view_link_check
                OUTPUT_VARIABLE view ERROR_VARIABLE view RESULT_VARIABLE view_result)
message("store: ${store_result}\n${store}")
message("view: ${view_result}\n${view}")

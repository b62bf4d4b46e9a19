# Builds the link check of each planted library of PLANTED in WORK and compares what the build did
# with the table of cases below: a refused link must name the call, and stay refused when built
# again (a failed check must not leave a program the next build takes as up to date).
# Run as: cmake -DPLANTED=<folder> -DWORK=<folder> -DSOURCE=<project folder> -DGENERATOR=<name> -P layer_links.cmake
cmake_minimum_required(VERSION 3.25)
# library | builds or fails | what the build says when it fails
set(CASES
    "store_calls_up|fails|undefined reference to `FillListUpward\\(\\)'"
    "store_weak_call|fails|weak.*_Z14FillListWeaklyv"
    "interchange_calls_reports|fails|undefined reference to `RunReport\\(\\)'"
    "store|builds|"
    "view|builds|"
    "interchange|builds|"
    "reports|builds|")

file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${PLANTED}" -B "${WORK}" -G "${GENERATOR}"
                        -DRAVELUND_SOURCE_DIR=${SOURCE}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "The planted layers do not configure:\n${out}")
endif()
set(WRONG "")
foreach(CASE IN LISTS CASES)
    string(REPLACE "|" ";" CASE "${CASE}")
    list(GET CASE 0 LIBRARY)
    list(GET CASE 1 EXPECTED)
    list(GET CASE 2 SAYS)
    set(TIMES 1)
    if(EXPECTED STREQUAL "fails")
        set(TIMES 2)
    endif()
    foreach(TIME RANGE 1 ${TIMES})
        execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --target ${LIBRARY}_link_check
                        OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
        if(result EQUAL 0)
            set(DID builds)
        else()
            set(DID fails)
        endif()
        message("${LIBRARY} (build ${TIME}): ${DID}")
        if(NOT DID STREQUAL EXPECTED)
            list(APPEND WRONG "${LIBRARY} ${DID} on build ${TIME}, expected to ${EXPECTED}:\n${out}")
        elseif(SAYS AND NOT out MATCHES "${SAYS}")
            list(APPEND WRONG "${LIBRARY} fails without saying \"${SAYS}\":\n${out}")
        endif()
    endforeach()
endforeach()
if(WRONG)
    list(JOIN WRONG "\n" TEXT)
    message(FATAL_ERROR "${TEXT}")
endif()

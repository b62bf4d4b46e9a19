# Builds the checks of the planted libraries of PLANTED in WORK (each library's link check, and the
# weak definitions across libraries) and compares what the build did with the table of cases below:
# a refused check must name the call, and stay refused when built again (a failed check must not
# leave a program or a mark the next build takes as up to date).
# Run as: cmake -DPLANTED=<folder> -DWORK=<folder> -DSOURCE=<project folder> -DGENERATOR=<name> -P layer_links.cmake
cmake_minimum_required(VERSION 3.25)
# target | builds or fails | what the build says when it fails
set(CASES
    "store_calls_up_link_check|fails|undefined reference to `FillListUpward\\(\\)'"
    "store_weak_call_link_check|fails|weak.*_Z14FillListWeaklyv"
    "interchange_calls_reports_link_check|fails|undefined reference to `RunReport\\(\\)'"
    "store_weak_definition_under_view|fails|_Z16FillListStronglyv: weak in libstore_weak_definition.a, defined in libview.a"
    "store_strong_definition_under_view|fails|_Z14FillListUpwardv: defined in libstore_strong_definition.a and libview.a"
    "store_weak_twin_under_view|fails|_Z13FillListTwicev: defined weakly by hand in libstore_weak_twin.a\\(weak_twin.cpp.o\\).*_Z13FillListTwicev: defined weakly by hand in libview_weak_twin.a\\(weak_twin.cpp.o\\)"
    "store_twin_body_under_view|fails|_Z10SharedBodyi: one body in libstore_twin_body.a \\([^)]*store/shared_body.h:[0-9]+[^)]*\\), another in libview_twin_body.a \\([^)]*view/shared_body.h"
    "same_body_in_two_libraries|builds|"
    "store_weak_definition_link_check|builds|"
    "store_link_check|builds|"
    "view_link_check|builds|"
    "interchange_link_check|builds|"
    "reports_link_check|builds|"
    "layers_weak_definitions|builds|")

file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${PLANTED}" -B "${WORK}" -G "${GENERATOR}"
                        -DRAVELUND_SOURCE_DIR=${SOURCE} -DCMAKE_BUILD_TYPE=RelWithDebInfo
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "The planted layers do not configure:\n${out}")
endif()
# The planted libraries compile in one parallel build first, so that each case below only links
# and checks (static libraries build whatever they call).
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --parallel
                        --target store view interchange reports store_calls_up store_weak_call
                                 store_weak_definition store_strong_definition store_weak_twin view_weak_twin
                                 store_twin_body view_twin_body store_same_body view_same_body interchange_calls_reports
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "The planted layers do not compile:\n${out}")
endif()
set(WRONG "")
foreach(CASE IN LISTS CASES)
    string(REPLACE "|" ";" CASE "${CASE}")
    list(GET CASE 0 TARGET)
    list(GET CASE 1 EXPECTED)
    list(GET CASE 2 SAYS)
    set(TIMES 1)
    if(EXPECTED STREQUAL "fails")
        set(TIMES 2)
    endif()
    foreach(TIME RANGE 1 ${TIMES})
        execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --target ${TARGET}
                        OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
        if(result EQUAL 0)
            set(DID builds)
        else()
            set(DID fails)
        endif()
        message("${TARGET} (build ${TIME}): ${DID}")
        if(NOT DID STREQUAL EXPECTED)
            list(APPEND WRONG "${TARGET} ${DID} on build ${TIME}, expected to ${EXPECTED}:\n${out}")
        elseif(SAYS AND NOT out MATCHES "${SAYS}")
            list(APPEND WRONG "${TARGET} fails without saying \"${SAYS}\":\n${out}")
        endif()
    endforeach()
endforeach()
if(WRONG)
    list(JOIN WRONG "\n" TEXT)
    message(FATAL_ERROR "${TEXT}")
endif()

# Builds the checks of the planted libraries of PLANTED in WORK (each library's link check, and the
# weak definitions across libraries) and compares what the build did with the table of cases below:
# a refused check must name the call, and stay refused when built again (a failed check must not
# leave a program or a mark the next build takes as up to date).
# Run as: cmake -DPLANTED=<folder> -DWORK=<folder> -DSOURCE=<project folder> -DGENERATOR=<name>
#         [-DPYTHON=<interpreter>] -P layer_links.cmake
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
# The interpreter the main build found, when given: asking for it again is a second of a busy machine.
set(INTERPRETER "")
if(PYTHON)
    set(INTERPRETER -DPython3_EXECUTABLE=${PYTHON})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S "${PLANTED}" -B "${WORK}" -G "${GENERATOR}"
                        -DRAVELUND_SOURCE_DIR=${SOURCE} -DCMAKE_BUILD_TYPE=RelWithDebInfo ${INTERPRETER}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "The planted layers do not configure:\n${out}")
endif()
# The planted libraries compile in one parallel build first, so that a failure to compile is not
# taken for a refusal below (static libraries build whatever they call).
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --parallel
                        --target store view interchange reports store_calls_up store_weak_call
                                 store_weak_definition store_strong_definition store_weak_twin view_weak_twin
                                 store_twin_body view_twin_body store_same_body view_same_body interchange_calls_reports
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "The planted layers do not compile:\n${out}")
endif()

set(WRONG "")
set(CHECKS "")
foreach(CASE IN LISTS CASES)
    string(REPLACE "|" ";" CASE "${CASE}")
    list(GET CASE 0 CHECK)
    list(APPEND CHECKS ${CHECK})
endforeach()

# Judges what building CHECK did (DID: builds or fails, OUT: what the build said of it).
function(judge CHECK TIME DID OUT)
    foreach(CASE IN LISTS CASES)
        string(REPLACE "|" ";" CASE "${CASE}")
        list(GET CASE 0 NAME)
        if(NAME STREQUAL CHECK)
            list(GET CASE 1 EXPECTED)
            list(GET CASE 2 SAYS)
        endif()
    endforeach()
    message("${CHECK} (build ${TIME}): ${DID}")
    if(NOT DID STREQUAL EXPECTED)
        list(APPEND WRONG "${CHECK} ${DID} on build ${TIME}, expected to ${EXPECTED}:\n${OUT}")
    elseif(SAYS AND NOT OUT MATCHES "${SAYS}")
        list(APPEND WRONG "${CHECK} fails without saying \"${SAYS}\":\n${OUT}")
    endif()
    set(WRONG "${WRONG}" PARENT_SCOPE)
endfunction()

if(GENERATOR STREQUAL "Ninja")
    # Every check at once, twice, the build going on past each failure: ninja names each failed
    # step ("FAILED: <outputs>") above its command and what it said, so each failure is read as
    # the step of one case, whatever ran beside it.
    foreach(TIME 1 2)
        execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --parallel --target ${CHECKS} -- -k 0
                        OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
        # Each failed step, from its FAILED line to the line of the next step or ninja's last word
        # (read by position: a compiler's message may hold brackets or semicolons).
        set(FAILED "")
        set(rest "\n${out}")
        while(TRUE)
            string(FIND "${rest}" "\nFAILED: " at)
            if(at EQUAL -1)
                break()
            endif()
            math(EXPR at "${at} + 1")
            string(SUBSTRING "${rest}" ${at} -1 rest)
            string(REGEX MATCH "\n(\\[[0-9]+/[0-9]+\\] |ninja: |FAILED: )" next "${rest}")
            set(length -1)
            if(next)
                string(FIND "${rest}" "${next}" length)
            endif()
            string(SUBSTRING "${rest}" 0 ${length} step)
            string(REGEX MATCH "^FAILED: [^\n]*" outputs "${step}")
            set(owner "")
            foreach(CHECK IN LISTS CHECKS)
                # A link check's program, or a weak definitions check's mark.
                if("${outputs} " MATCHES "[ /]${CHECK}(\\.checked)? ")
                    set(owner ${CHECK})
                endif()
            endforeach()
            if(owner)
                list(APPEND FAILED ${owner})
                set(said_${owner} "${step}")
            else()
                list(APPEND WRONG "a step no case expects failed on build ${TIME}:\n${step}")
            endif()
        endwhile()
        if(result EQUAL 0 AND FAILED)
            list(APPEND WRONG "the build succeeded on build ${TIME} though it printed failed steps:\n${out}")
        elseif(NOT result EQUAL 0 AND NOT FAILED)
            list(APPEND WRONG "the build failed on build ${TIME} with no step named:\n${out}")
        endif()
        foreach(CHECK IN LISTS CHECKS)
            if(CHECK IN_LIST FAILED)
                judge(${CHECK} ${TIME} fails "${said_${CHECK}}")
                unset(said_${CHECK})
            elseif(TIME EQUAL 1 AND NOT EXISTS "${WORK}/${CHECK}" AND NOT EXISTS "${WORK}/${CHECK}.checked")
                judge(${CHECK} ${TIME} "left unbuilt" "${out}")
            elseif(TIME EQUAL 1 OR NOT CHECK IN_LIST BUILT)
                judge(${CHECK} ${TIME} builds "${out}")
            endif()
        endforeach()
        # What built stays built: the second build looks again at what failed.
        if(TIME EQUAL 1)
            set(BUILT ${CHECKS})
            list(REMOVE_ITEM BUILT ${FAILED})
        endif()
    endforeach()
else()
    # One build a case, a failed one twice.
    foreach(CASE IN LISTS CASES)
        string(REPLACE "|" ";" CASE "${CASE}")
        list(GET CASE 0 CHECK)
        list(GET CASE 1 EXPECTED)
        set(TIMES 1)
        if(EXPECTED STREQUAL "fails")
            set(TIMES 2)
        endif()
        foreach(TIME RANGE 1 ${TIMES})
            execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --target ${CHECK}
                            OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
            if(result EQUAL 0)
                judge(${CHECK} ${TIME} builds "${out}")
            else()
                judge(${CHECK} ${TIME} fails "${out}")
            endif()
        endforeach()
    endforeach()
endif()
if(WRONG)
    list(JOIN WRONG "\n" TEXT)
    message(FATAL_ERROR "${TEXT}")
endif()

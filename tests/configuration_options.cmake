# Configures the planted project of PLANTED in WORK, for the configuration CONFIGURATION, and
# expects the configure refused with exactly the planted options of one configuration named, each
# by a line of the table below.
# Run as: cmake -DPLANTED=<folder> -DWORK=<folder> -DSOURCE=<project folder> -DGENERATOR=<name>
#         -DCONFIGURATION=<name> -P configuration_options.cmake
cmake_minimum_required(VERSION 3.25)
set(EXPECTED
    "CMAKE_CXX_FLAGS_DEBUG: -I.*/view"
    "CMAKE_EXE_LINKER_FLAGS_MINSIZEREL: -Wl,--defsym=FillList=0"
    "store: INCLUDE_DIRECTORIES \\$<\\$<CONFIG:Debug>:.*/view>"
    "store: COMPILE_OPTIONS \\$<\\$<CONFIG:Release>:--include=view/list_fill.h>"
    "store: COMPILE_DEFINITIONS \\$<IF:\\$<CONFIG:MinSizeRel>,ROWS=1,ROWS=2>"
    "store: PRECOMPILE_HEADERS \\$<\\$<CONFIG:RelWithDebInfo>:"
    "store: SOURCES \\$<\\$<CONFIG:Debug>:.*more_rows.cpp>"
    "store: COMPILE_DEFINITIONS_DEBUG ROWS_DEBUG"
    "store: store/rows.cpp COMPILE_OPTIONS \\$<\\$<CONFIG:Debug>:-imacros$"
    "store: LINK_LIBRARIES \\$<\\$<CONFIG:RelWithDebInfo>:view>"
    "store: INTERFACE_LINK_LIBRARIES \\$<LINK_ONLY:\\$<\\$<CONFIG:RelWithDebInfo>:view>>"
    "upward: INTERFACE_INCLUDE_DIRECTORIES \\$<\\$<CONFIG:Debug>:"
    "view: LINK_OPTIONS \\$<\\$<CONFIG:Release>:-Wl,--unresolved-symbols=ignore-all>"
    "aside: INTERFACE_INCLUDE_DIRECTORIES \\$<\\$<CONFIG:Release>:"
    "view: INCLUDE_DIRECTORIES \\$<GENEX_EVAL:")

file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${PLANTED}" -B "${WORK}" -G "${GENERATOR}"
                        -DRAVELUND_SOURCE_DIR=${SOURCE} -DCMAKE_BUILD_TYPE=${CONFIGURATION}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE configured)
if(configured EQUAL 0)
    message(FATAL_ERROR "The planted options of one configuration were not refused:\n${out}")
endif()
# The refusals: the lines of the message, indented under it, before its call stack.
string(REGEX MATCH "Options given to one configuration only(.*)Call Stack" listed "${out}")
string(REGEX MATCHALL "\n    [^ \n][^\n]*" lines "${CMAKE_MATCH_1}")
set(WRONG "")
foreach(pattern IN LISTS EXPECTED)
    set(matched "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^\n    ${pattern}")
            set(matched yes)
        endif()
    endforeach()
    if(NOT matched)
        list(APPEND WRONG "not refused: ${pattern}")
    endif()
endforeach()
list(LENGTH lines found)
list(LENGTH EXPECTED planted)
if(NOT found EQUAL planted)
    list(APPEND WRONG "${found} refusals for ${planted} planted")
endif()
if(WRONG)
    list(JOIN WRONG "\n" TEXT)
    message(FATAL_ERROR "${TEXT}\n${out}")
endif()
message(STATUS "Each of the ${planted} options of one configuration refused")

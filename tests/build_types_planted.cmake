# Runs tests/build_types.py on the planted project of PLANTED and expects it refused with exactly
# the planted differences named, each by a line of the table below.
# Run as: cmake -DPLANTED=<folder> -DWORK=<folder> -DCHECK=<build_types.py> -DPYTHON=<python>
#         -DGENERATOR=<name> -P build_types_planted.cmake
cmake_minimum_required(VERSION 3.25)
set(EXPECTED
    "src/CMakeFiles/store.dir/store/rows.cpp.o: FLAGS in Debug: -include .*/view/list_fill.h"
    "src/CMakeFiles/view.dir/view/list_fill.cpp.o: DEFINES in \\(none\\): -DROWS_UNTYPED"
    "src/CMakeFiles/store.dir/store/more_rows.cpp.o: built in MinSizeRel only"
    "src/libstore.a: inputs in MinSizeRel: .*more_rows.cpp.o"
    "src/program: LINK_FLAGS in Release: -Wl,--unresolved-symbols=ignore-all")
execute_process(COMMAND ${PYTHON} ${CHECK} --source ${PLANTED} --work ${WORK} --generator ${GENERATOR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
if(result EQUAL 0)
    message(FATAL_ERROR "The planted differences were not refused:\n${out}${err}")
endif()
string(REGEX MATCHALL "\n  [^\n]+" lines "${out}")
set(WRONG "")
foreach(pattern IN LISTS EXPECTED)
    set(matched "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^\n  ${pattern}$")
            set(matched yes)
        endif()
    endforeach()
    if(NOT matched)
        list(APPEND WRONG "not named: ${pattern}")
    endif()
endforeach()
list(LENGTH lines found)
list(LENGTH EXPECTED planted)
if(NOT found EQUAL planted)
    list(APPEND WRONG "${found} differences named for ${planted} planted")
endif()
if(WRONG)
    list(JOIN WRONG "\n" TEXT)
    message(FATAL_ERROR "${TEXT}\n${out}${err}")
endif()

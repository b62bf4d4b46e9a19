# Fails when one of LIBRARIES (static libraries, separated by "|") defines a function or object that
# another of them defines strongly: defined weakly, the program keeps the other's definition, so the
# library runs the other's code, a call no link check sees (the library's own check links its weak
# definition); defined strongly in both, the program keeps whichever its link meets first. A weak
# definition in two libraries (an inline function, a template, a vtable: the compiler emits one in
# each unit that uses it) is not such a call: the compiler puts each of those in a COMDAT group, of
# which the program keeps one copy. A weak definition outside any group was written by hand
# (__attribute__((weak)), #pragma weak, however a macro spells them): in two libraries and strong in
# none, the program keeps whichever its link meets first, so it is refused in any library. On success
# it writes STAMP, so that the build runs it again only when a library changes.
# Run as: cmake -DNM=<nm> -DREADELF=<readelf> -DLIBRARIES=<a.a|b.a|...> -DSTAMP=<file>
#         -P layer_weak_definitions.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(WORK "${STAMP}" DIRECTORY)
set(LISTING "${STAMP}.symbols")
file(REMOVE "${STAMP}")
string(REPLACE "|" ";" LIBRARIES "${LIBRARIES}")

# "symbol|W|library" for a weak definition, "symbol|S|library" for a strong one, sorted so that the
# definitions of one symbol lie side by side.
set(DEFINITIONS "")
foreach(LIBRARY IN LISTS LIBRARIES)
    execute_process(COMMAND ${NM} -P --defined-only "${LIBRARY}" OUTPUT_FILE "${LISTING}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${NM} ${LIBRARY} failed")
    endif()
    get_filename_component(NAME "${LIBRARY}" NAME)
    # POSIX form, "symbol type value size": W and V are weak definitions; the upper-case types
    # below are strong global ones (lower-case types are local to their unit).
    file(STRINGS "${LISTING}" weak REGEX "^[^ ]+ [WV] ")
    file(STRINGS "${LISTING}" strong REGEX "^[^ ]+ [TDBRGSC] ")
    list(TRANSFORM weak REPLACE " .*$" "|W|${NAME}")
    list(TRANSFORM strong REPLACE " .*$" "|S|${NAME}")
    list(APPEND DEFINITIONS ${weak} ${strong})
endforeach()
list(REMOVE_DUPLICATES DEFINITIONS)
list(SORT DEFINITIONS)

set(REFUSED "")
# Each object's groups (the indexes of their sections), then its weak definitions (the index of the
# section each lies in): one outside every group of its object is a weak definition by hand.
foreach(LIBRARY IN LISTS LIBRARIES)
    execute_process(COMMAND ${READELF} -W --section-groups --syms "${LIBRARY}" OUTPUT_FILE "${LISTING}"
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${READELF} ${LIBRARY} failed")
    endif()
    get_filename_component(NAME "${LIBRARY}" NAME)
    file(STRINGS "${LISTING}" LINES
         REGEX "^File: |^   \\[ *[0-9]+\\]   |^ +[0-9]+: [0-9a-f]+ +[0-9]+ [A-Z_]+ +WEAK +[A-Z]+ +[0-9]+ ")
    set(MEMBER "${NAME}")
    set(GROUPED "|")
    foreach(LINE IN LISTS LINES)
        if(LINE MATCHES "^File: (.*)$")
            get_filename_component(MEMBER "${CMAKE_MATCH_1}" NAME)
            set(GROUPED "|")
        elseif(LINE MATCHES "^   \\[ *([0-9]+)\\]   ")
            string(APPEND GROUPED "${CMAKE_MATCH_1}|")
        elseif(LINE MATCHES " WEAK +[A-Z]+ +([0-9]+) (.+)$")
            set(SYMBOL "${CMAKE_MATCH_2}")
            string(FIND "${GROUPED}" "|${CMAKE_MATCH_1}|" AT)
            if(AT EQUAL -1)
                list(APPEND REFUSED "${SYMBOL}: defined weakly by hand in ${MEMBER}")
            endif()
        endif()
    endforeach()
endforeach()
file(REMOVE "${LISTING}")
set(SYMBOL "")

set(SYMBOL "")
function(judge)
    # The symbol just passed: strong in one library, weak or strong in another.
    list(REMOVE_DUPLICATES WEAK_IN)
    list(REMOVE_DUPLICATES STRONG_IN)
    foreach(WEAK IN LISTS WEAK_IN)
        foreach(STRONG IN LISTS STRONG_IN)
            if(NOT WEAK STREQUAL STRONG)
                list(APPEND REFUSED "${SYMBOL}: weak in ${WEAK}, defined in ${STRONG}")
            endif()
        endforeach()
    endforeach()
    list(LENGTH STRONG_IN STRONG_COUNT)
    if(STRONG_COUNT GREATER 1)
        list(JOIN STRONG_IN " and " BOTH)
        list(APPEND REFUSED "${SYMBOL}: defined in ${BOTH}")
    endif()
    set(REFUSED "${REFUSED}" PARENT_SCOPE)
endfunction()
foreach(DEFINITION IN LISTS DEFINITIONS)
    string(REPLACE "|" ";" PARTS "${DEFINITION}")
    list(GET PARTS 0 NEXT)
    list(GET PARTS 1 KIND)
    list(GET PARTS 2 NAME)
    if(NOT NEXT STREQUAL SYMBOL)
        judge()
        set(SYMBOL "${NEXT}")
        set(WEAK_IN "")
        set(STRONG_IN "")
    endif()
    if(KIND STREQUAL "W")
        list(APPEND WEAK_IN "${NAME}")
    else()
        list(APPEND STRONG_IN "${NAME}")
    endif()
endforeach()
judge()

if(REFUSED)
    list(JOIN REFUSED "\n  " TEXT)
    message(FATAL_ERROR "A function or object defined in two libraries, or weakly by hand, where the program would "
                        "run one library's code in place of the other's:\n  ${TEXT}")
endif()
file(WRITE "${STAMP}" "")

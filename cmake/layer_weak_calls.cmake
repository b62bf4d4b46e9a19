# Fails when LIBRARY (a static library) makes a weak reference that PROGRAM (its link check) left
# unbound: defined by none of the libraries the layer links, static or shared. Such a call is how
# a lower layer would reach up past the link check. The program is removed on failure, so that the
# next build links and checks it again rather than taking it as up to date.
# Run as: cmake -DNM=<nm> -DLIBRARY=<lib.a> -DPROGRAM=<program> -P layer_weak_calls.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(WORK "${PROGRAM}" DIRECTORY)
get_filename_component(NAME "${PROGRAM}" NAME)
set(LISTING "${WORK}/${NAME}.symbols")

# "name type ..." a line (POSIX form): w and v are weak references; a bound one shared libraries
# resolve carries the version of the definition found ("name@VERSION").
function(weak_names out)
    execute_process(COMMAND ${NM} -P ${ARGN} OUTPUT_FILE "${LISTING}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${NM} ${ARGN} failed")
    endif()
    file(STRINGS "${LISTING}" lines REGEX "^[^ ]+ [wv]( |$)")
    list(TRANSFORM lines REPLACE " .*$" "")
    set(${out} ${lines} PARENT_SCOPE)
endfunction()

weak_names(REFERENCED --undefined-only "${LIBRARY}")
list(REMOVE_DUPLICATES REFERENCED)
set(UNBOUND "")
if(REFERENCED)
    weak_names(LEFT --undefined-only "${PROGRAM}")
    weak_names(DYNAMIC -D --with-symbol-versions --undefined-only "${PROGRAM}")
    list(FILTER DYNAMIC INCLUDE REGEX "@")
    list(TRANSFORM DYNAMIC REPLACE "@.*$" "")
    foreach(SYMBOL IN LISTS REFERENCED)
        if(SYMBOL IN_LIST LEFT AND NOT SYMBOL IN_LIST DYNAMIC)
            list(APPEND UNBOUND "${SYMBOL}")
        endif()
    endforeach()
endif()
file(REMOVE "${LISTING}")
if(UNBOUND)
    file(REMOVE "${PROGRAM}")
    list(JOIN UNBOUND "\n  " TEXT)
    message(FATAL_ERROR "${LIBRARY} calls through a weak reference that nothing it links defines:\n  ${TEXT}")
endif()

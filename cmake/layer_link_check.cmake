# A static library links whatever its user links beside it, so a call from a layer up to a layer
# above it would still build the program. ravelund_layer_link_check(<library>) links the library
# whole, as a program of its own that never runs, with only the libraries it links itself: a call
# upward, with or without an include, is an undefined reference and fails the build. A call through
# a weak declaration links even when nothing defines it (it becomes a null call), so the link is
# followed by cmake/layer_weak_calls.cmake, which refuses a weak reference of the library that the
# link left unbound.
function(ravelund_layer_link_check layer)
  set(main ${CMAKE_CURRENT_BINARY_DIR}/layer_link_check_main.cpp)
  file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
  add_executable(${layer}_link_check ${main})
  target_link_libraries(${layer}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  target_link_options(${layer}_link_check PRIVATE -Wl,--no-undefined -Wl,--strip-debug)
  add_custom_command(TARGET ${layer}_link_check POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${layer}>
                             -DPROGRAM=$<TARGET_FILE:${layer}_link_check>
                             -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layer_weak_calls.cmake
                     VERBATIM)
endfunction()

# A weak definition links in its library's own check, and in the program gives way to a strong
# definition of the same name elsewhere: a lower library that defines weakly what a library above it
# defines runs the upper one's code. ravelund_weak_definitions_check(<name> <library>...) adds a
# step of the build, <name>, that refuses a symbol defined weakly in one of the libraries and
# strongly in another, or weakly by hand in any (cmake/layer_weak_definitions.cmake); it runs again
# whenever one changes. Before it, cmake/layer_twin_bodies.py refuses a function the compiler keeps
# one copy of (inline, template) defined with different bodies in two of the libraries: the program
# would run one library's body in the other's place.
include(${CMAKE_CURRENT_LIST_DIR}/python_interpreter.cmake)
# Where each copy was defined is read from the debug information by llvm-dwarfdump (scripts/setup.sh
# installs it).
find_program(RAVELUND_DWARFDUMP NAMES llvm-dwarfdump llvm-dwarfdump-16 llvm-dwarfdump-15 llvm-dwarfdump-14)
if(NOT RAVELUND_DWARFDUMP)
  message(WARNING "No llvm-dwarfdump: copies of a function whose code differs from library to library are not judged")
  set(RAVELUND_DWARFDUMP none)
endif()
function(ravelund_weak_definitions_check name)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.checked)
  set(libraries "")
  foreach(library ${ARGN})
    list(APPEND libraries $<TARGET_FILE:${library}>)
  endforeach()
  list(JOIN libraries "|" files)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -E remove -f ${stamp}
                     COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layer_twin_bodies.py
                             --dwarfdump ${RAVELUND_DWARFDUMP} ${libraries}
                     COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DREADELF=${CMAKE_READELF} -DLIBRARIES=${files}
                             -DSTAMP=${stamp}
                             -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layer_weak_definitions.cmake
                     DEPENDS ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layer_weak_definitions.cmake
                             ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layer_twin_bodies.py
                     VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${stamp})
endfunction()

# A static library links whatever its user links beside it, so a call from a layer up to a layer
# above it would still build the program. ravelund_layer_link_check(<library>) links the library
# whole, as a program of its own that never runs, with only the libraries it links itself: a call
# upward, with or without an include, is an undefined reference and fails the build.
function(ravelund_layer_link_check layer)
  set(main ${CMAKE_CURRENT_BINARY_DIR}/layer_link_check_main.cpp)
  file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
  add_executable(${layer}_link_check ${main})
  target_link_libraries(${layer}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  target_link_options(${layer}_link_check PRIVATE -Wl,--no-undefined -Wl,--strip-debug)
endfunction()

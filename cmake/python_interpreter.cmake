# The Python interpreter the build and the tests run. A version manager's shim found on the path
# (pyenv's python3) costs more than a second of processor time at each start, and the configure, the
# build's checks and the tests start it hundreds of times: the interpreter it stands for is asked for
# once and named directly, the same interpreter the shim would run.
if(NOT Python3_EXECUTABLE)
  find_program(RAVELUND_PYTHON_ON_PATH NAMES python3)
  if(RAVELUND_PYTHON_ON_PATH)
    execute_process(COMMAND ${RAVELUND_PYTHON_ON_PATH} -c "import sys; sys.stdout.write(sys.executable)"
                    OUTPUT_VARIABLE ravelund_python RESULT_VARIABLE ravelund_python_asked ERROR_QUIET)
    if(ravelund_python_asked EQUAL 0 AND EXISTS "${ravelund_python}")
      set(Python3_EXECUTABLE ${ravelund_python} CACHE FILEPATH "The Python interpreter, named past any shim")
    endif()
  endif()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

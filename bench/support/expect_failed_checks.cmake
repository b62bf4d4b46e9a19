# Runs the probe whose checks fail and expects a non-zero exit, each failed check named with its
# side, and the ratio of the job that held.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(faults)
if(code EQUAL 0)
  list(APPEND faults "exited 0")
endif()
foreach(expected
        "check failed: PairedFailed/Paired[^\n]*: program side: planted paired check"
        "check failed: FirstFailed/Paired[^\n]*: program side: planted paired check"
        "check failed: SideFailed/Ravelund[^\n]*: planted side check")
  if(NOT err MATCHES "${expected}")
    list(APPEND faults "no line matching '${expected}'")
  endif()
endforeach()
if(NOT out MATCHES "Held: ratio [0-9.]+")
  list(APPEND faults "no ratio of the job that held")
endif()
if(out MATCHES "(PairedFailed|FirstFailed|SideFailed): ratio")
  list(APPEND faults "a ratio of a failed job")
endif()
if(faults)
  message(FATAL_ERROR "${faults}\nexit: ${code}\nout:\n${out}\nerr:\n${err}")
endif()

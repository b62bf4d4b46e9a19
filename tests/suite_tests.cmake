# Read by ctest before it runs (a directory's TEST_INCLUDE_FILES): lists the headless tests and adds
# one ctest test per test suite. A headless test runs in milliseconds while starting its program
# (the wx libraries and all they load) costs a third of a second: one start a suite, not one a test.
# EXE is the test program, ENVIRONMENT the tests' environment (a ;-list), LABEL their label.
if(NOT EXISTS "${EXE}")
  add_test(HeadlessTests.NotBuilt "${EXE}")
  return()
endif()
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE listed TIMEOUT 120)
if(NOT listed EQUAL 0)
  add_test(HeadlessTests.CannotBeListed "${EXE}" --gtest_list_tests)
  return()
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(line MATCHES "^  [A-Za-z0-9_/]" AND DEFINED suite AND NOT line MATCHES "^  DISABLED_")
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()
foreach(suite IN LISTS suites)
  if(count_${suite} EQUAL 0)
    continue()
  endif()
  # Two minutes a test, at least ten for a suite (a suite that kills a child at every write point
  # runs for minutes on a loaded machine), up to twenty: a hang still ends.
  math(EXPR timeout "${count_${suite}} * 120")
  if(timeout LESS 600)
    set(timeout 600)
  elseif(timeout GREATER 1200)
    set(timeout 1200)
  endif()
  add_test("${suite}.*" "${EXE}" "--gtest_filter=${suite}.*")
  set_tests_properties("${suite}.*" PROPERTIES TIMEOUT ${timeout} LABELS "${LABEL}"
                       ENVIRONMENT "${ENVIRONMENT}")
endforeach()

# wx-config is a shell script that takes about half a second an answer on a busy machine, and each
# configure asks it the same 22 questions. Its answers are kept in the build folder, one per
# question, and given again while wx-config, the file it stands for and the folder of the
# configurations it chooses from are unchanged; anything else asks wx-config itself.
# -DRAVELUND_WX_CONFIG_ANSWERS=<folder> takes them from another build's folder (the test that
# configures the project once per build type reads the main build's).
find_program(wxWidgets_CONFIG_EXECUTABLE NAMES wx-config)
if(wxWidgets_CONFIG_EXECUTABLE)
  set(RAVELUND_WX_CONFIG_REAL ${wxWidgets_CONFIG_EXECUTABLE})
  if(NOT RAVELUND_WX_CONFIG_ANSWERS)
    set(RAVELUND_WX_CONFIG_ANSWERS ${CMAKE_BINARY_DIR}/wx-config-answers)
  endif()
  file(MAKE_DIRECTORY ${RAVELUND_WX_CONFIG_ANSWERS})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wx_config_answers.sh.in ${CMAKE_BINARY_DIR}/wx-config-answers/wx-config @ONLY)
  # A variable, not the cache entry: FindwxWidgets runs this one, the cache keeps the real one.
  set(wxWidgets_CONFIG_EXECUTABLE ${CMAKE_BINARY_DIR}/wx-config-answers/wx-config)
endif()

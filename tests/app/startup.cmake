# Tests of the start-up pieces.
vemor_add_test(tst_ini_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ini_file.cpp
  LIBS vemor_startup)
vemor_add_test(tst_station_settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_station_settings.cpp
  LIBS vemor_startup)
vemor_add_test(tst_system_info
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_system_info.cpp
  LIBS vemor_startup)
vemor_add_test(tst_single_instance
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_single_instance.cpp
  LIBS vemor_startup)
vemor_add_test(tst_termination_signals
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_termination_signals.cpp
  LIBS vemor_startup)

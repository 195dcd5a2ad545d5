# The operator's commands and the secondary windows, against a loopback site.
vemor_add_test(tst_commands SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_commands.cpp
  LIBS vemor_app vemor_test_support)
vemor_add_test(tst_command_windows SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_command_windows.cpp
  LIBS vemor_app vemor_test_support)

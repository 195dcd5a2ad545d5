# Tests of the windows and of the whole program.
vemor_add_test(tst_main_window SOURCES tst_main_window.cpp LIBS vemor_app vemor_test_support)
vemor_add_test(tst_program SOURCES tst_program.cpp LIBS vemor_app vemor_test_support)
target_compile_definitions(tst_program PRIVATE VEMOR_PANEL_EXECUTABLE="$<TARGET_FILE:controle-vemor>")
add_dependencies(tst_program controle-vemor)
vemor_add_test(tst_site_link SOURCES tst_site_link.cpp LIBS vemor_app vemor_test_support)
vemor_add_test(tst_end_to_end SOURCES tst_end_to_end.cpp LIBS vemor_app vemor_test_support)
target_compile_definitions(tst_end_to_end PRIVATE VEMOR_SITE_SIMULATOR="$<TARGET_FILE:site-simulator>")
add_dependencies(tst_end_to_end site-simulator)

# The message interpreter driven through a whole panel.
vemor_add_test(tst_telemetry SOURCES tst_telemetry.cpp LIBS vemor_app vemor_test_support TIMEOUT 600)

# The update transfer of a whole panel, against a real vsftpd on loopback.
vemor_add_test(tst_transfer SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_transfer.cpp LIBS vemor_app vemor_test_support)

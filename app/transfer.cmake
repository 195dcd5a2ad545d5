# The software update transfer wired into the main window.
target_sources(vemor_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/transfer_wiring.h ${CMAKE_CURRENT_LIST_DIR}/transfer_wiring.cpp
)
target_link_libraries(vemor_app PUBLIC vemor_transfer)

# The operator's commands and the wiring of the secondary windows.
target_sources(vemor_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/command_wiring.h ${CMAKE_CURRENT_LIST_DIR}/command_wiring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_values_binding.h ${CMAKE_CURRENT_LIST_DIR}/window_values_binding.cpp
)

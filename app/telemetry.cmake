# The message interpreter wired into the main window.
target_sources(vemor_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/telemetry_binding.h ${CMAKE_CURRENT_LIST_DIR}/telemetry_binding.cpp
)
target_link_libraries(vemor_app PUBLIC vemor_telemetry)

# Start-up pieces: settings file, system information, single instance, signals.
target_sources(vemor_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/panel_version.h
)

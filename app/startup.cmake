# Start-up pieces: settings file, system information, single instance, signals.
target_sources(vemor_startup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/panel_version.h
  ${CMAKE_CURRENT_LIST_DIR}/ini_file.h
  ${CMAKE_CURRENT_LIST_DIR}/ini_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/station_settings.h
  ${CMAKE_CURRENT_LIST_DIR}/station_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_info.h
  ${CMAKE_CURRENT_LIST_DIR}/linux_system_info.h
  ${CMAKE_CURRENT_LIST_DIR}/linux_system_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/single_instance.h
  ${CMAKE_CURRENT_LIST_DIR}/single_instance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/termination_signals.h
  ${CMAKE_CURRENT_LIST_DIR}/termination_signals.cpp
)

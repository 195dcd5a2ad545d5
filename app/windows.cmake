# The main window, its tabs and groups.
target_sources(vemor_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main_window.h ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vhf_tab.h ${CMAKE_CURRENT_LIST_DIR}/vhf_tab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uhf_tab.h ${CMAKE_CURRENT_LIST_DIR}/uhf_tab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/atv_tab.h ${CMAKE_CURRENT_LIST_DIR}/atv_tab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_tab.h ${CMAKE_CURRENT_LIST_DIR}/system_tab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug_tab.h ${CMAKE_CURRENT_LIST_DIR}/debug_tab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stations_panel.h ${CMAKE_CURRENT_LIST_DIR}/stations_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messaging_panel.h ${CMAKE_CURRENT_LIST_DIR}/messaging_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel_status_bar.h ${CMAKE_CURRENT_LIST_DIR}/panel_status_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_raising.h ${CMAKE_CURRENT_LIST_DIR}/window_raising.cpp
  ${CMAKE_CURRENT_LIST_DIR}/site_link.h ${CMAKE_CURRENT_LIST_DIR}/site_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_text.h ${CMAKE_CURRENT_LIST_DIR}/time_text.cpp
)
target_link_libraries(vemor_app PUBLIC vemor_control vemor_widgets vemor_link)

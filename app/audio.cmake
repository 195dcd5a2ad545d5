# Audio listening in the main window: the "Ecoute Audio  " group and Timer2.
target_sources(vemor_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio_wiring.h
  ${CMAKE_CURRENT_LIST_DIR}/audio_wiring.cpp
)
target_link_libraries(vemor_app PUBLIC vemor_audio)

# The playback windows: book chooser, adjustment strip, play list.
# Their rules live in a library without Qt, tested without a window.
add_library(wl_playback_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BookChooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdjustmentStripLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayListLogic.cpp)
target_link_libraries(wl_playback_logic PUBLIC wl_base wl_player PRIVATE wordlark_warnings)

list(APPEND WL_WINDOWS_SOURCES
  BookChooserWindow.cpp
  AdjustmentStrip.cpp
  PlayListWindow.cpp)
list(APPEND WL_WINDOWS_LIBS wl_playback_logic wl_base wl_wordbook wl_speech)

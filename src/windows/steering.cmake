# The steering windows: word book selection, adjustment strip, play list.
# Their rules live in a library without Qt, tested without a window.
add_library(wl_steering_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BookChooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdjustmentStripLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayListLogic.cpp)
target_link_libraries(wl_steering_logic PUBLIC wl_base PRIVATE wordlark_warnings)

list(APPEND WL_WINDOWS_SOURCES
  SteeringStyle.cpp
  BookChooserWindow.cpp
  AdjustmentStrip.cpp
  PlayListWindow.cpp
  Steering.cpp)
list(APPEND WL_WINDOWS_LIBS wl_steering_logic wl_base wl_wordbook wl_speech)

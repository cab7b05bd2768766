# The steering windows: word book selection, adjustment strip, play list.
# Their rules live in a library without Qt, tested without a window.
add_library(wl_steering_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BookChooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PosSetLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WordListLogic.cpp)
target_link_libraries(wl_steering_logic PUBLIC wl_base PRIVATE wordlark_warnings)

list(APPEND WL_WINDOWS_SOURCES
  SteeringStyle.cpp
  UnitSELDict.cpp
  UnitPosSet.cpp
  UnitWordList.cpp
  Steering.cpp)
list(APPEND WL_WINDOWS_LIBS wl_steering_logic wl_base wl_wordbook wl_speech)

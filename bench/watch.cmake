# The pop-up blocker's idle cost with and without the event-driven watch.
# Needs an X display: run under tests/support/run-x11.sh. Included from
# this folder's CMakeLists.txt.
if(TARGET wl_desktop_watch)
  add_executable(watch_idle ${CMAKE_CURRENT_LIST_DIR}/watch_idle.cpp)
  target_link_libraries(watch_idle PRIVATE wl_desktop_watch Qt6::Core wordlark_warnings)
endif()

# The event-driven driver of the pop-up blocker: a Qt object that watches the
# X server's client list and runs the blocker's 10 ms check only while a
# browser frame window exists. Included from this folder's CMakeLists.txt.
find_package(X11)
add_library(wl_desktop_watch STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PopupBlockerWatch.h
  ${CMAKE_CURRENT_LIST_DIR}/PopupBlockerWatch.cpp
)
target_include_directories(wl_desktop_watch PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(wl_desktop_watch PUBLIC wl_desktop Qt6::Core PRIVATE wordlark_warnings)
set_target_properties(wl_desktop_watch PROPERTIES AUTOMOC ON)
if(X11_xcb_FOUND AND NOT WIN32)
  target_compile_definitions(wl_desktop_watch PRIVATE WL_WATCH_XCB=1)
  target_link_libraries(wl_desktop_watch PRIVATE X11::xcb)
endif()

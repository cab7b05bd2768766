# The event-driven driver of the pop-up blocker: a Qt object that watches the
# window list and runs the blocker's 10 ms check only while a browser frame
# window exists. Included from this folder's CMakeLists.txt. What watches
# the windows differs per platform: x11/ (the X server's client list over
# xcb), win32/ (a WinEvent hook), none/ (nothing).
find_package(X11)
add_library(wl_desktop_watch STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PopupBlockerWatch.h
  ${CMAKE_CURRENT_LIST_DIR}/PopupBlockerWatch.cpp
)
target_include_directories(wl_desktop_watch PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(wl_desktop_watch PUBLIC wl_desktop Qt6::Core PRIVATE wordlark_warnings)
set_target_properties(wl_desktop_watch PROPERTIES AUTOMOC ON)
if(WIN32)
  target_sources(wl_desktop_watch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/win32/PopupBlockerWatchWin32.cpp)
elseif(X11_xcb_FOUND)
  target_sources(wl_desktop_watch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/x11/PopupBlockerWatchX11.cpp)
  target_link_libraries(wl_desktop_watch PRIVATE X11::xcb)
else()
  target_sources(wl_desktop_watch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/none/PopupBlockerWatchNone.cpp)
endif()

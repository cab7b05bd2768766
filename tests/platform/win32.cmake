# Windows: the Win32 window system, the lock, the title echo and the pop-up
# blocker against real windows of a second process (win32_test_windows),
# run under Wine with a display, once on a Western and once on a Chinese
# ANSI code page (the locale folder is made by scripts/windows-test.sh).
add_executable(win32_test_windows Win32TestWindows.cpp)
target_link_libraries(win32_test_windows PRIVATE wl_platform wordlark_warnings)
target_link_options(win32_test_windows PRIVATE -municode)

add_executable(platform_win32_tests Win32WindowSystemTest.cpp)
target_link_libraries(platform_win32_tests PRIVATE wl_desktop wl_platform GTest::gtest_main
                                                   wordlark_warnings)
add_dependencies(platform_win32_tests win32_test_windows)
add_test(NAME platform_win32 COMMAND platform_win32_tests)
# Both runs look for windows by class on one display: never at once.
set_tests_properties(platform_win32 PROPERTIES LABELS win32 TIMEOUT 180 RESOURCE_LOCK wine_display
  ENVIRONMENT "LC_ALL=en_US.UTF-8;WL_EXPECT_ACP=1252")
add_test(NAME platform_win32_zh COMMAND platform_win32_tests)
set_tests_properties(platform_win32_zh PROPERTIES LABELS win32 TIMEOUT 180
  RESOURCE_LOCK wine_display ENVIRONMENT "LC_ALL=zh_CN.UTF-8;WL_EXPECT_ACP=936")

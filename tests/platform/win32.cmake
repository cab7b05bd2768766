# Windows: the Win32 window system, the lock, the title echo and the pop-up
# blocker against real windows of a second process (win32_test_windows),
# run under Wine with a display.
add_executable(win32_test_windows Win32TestWindows.cpp)
target_link_libraries(win32_test_windows PRIVATE wordlark_warnings)
target_link_options(win32_test_windows PRIVATE -municode)

add_executable(platform_win32_tests Win32WindowSystemTest.cpp)
target_link_libraries(platform_win32_tests PRIVATE wl_desktop wl_platform GTest::gtest_main
                                                   wordlark_warnings)
target_compile_definitions(platform_win32_tests
  PRIVATE WL_TEST_WINDOWS_EXE="$<TARGET_FILE_NAME:win32_test_windows>")
add_dependencies(platform_win32_tests win32_test_windows)
add_test(NAME platform_win32 COMMAND platform_win32_tests)
set_tests_properties(platform_win32 PROPERTIES LABELS win32 TIMEOUT 180)

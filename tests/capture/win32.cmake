# Windows: the capture library (nhw32.dll) through its loader, reading words
# from real controls of a second process (win32_test_windows), run under
# Wine with a display (scripts/windows-test.sh).
add_executable(capture_win32_tests CaptureWin32Test.cpp)
target_link_libraries(capture_win32_tests PRIVATE wl_capture GTest::gtest_main wordlark_warnings)
set_target_properties(capture_win32_tests PROPERTIES AUTOMOC OFF)
add_dependencies(capture_win32_tests nhw32 win32_test_windows)
add_test(NAME capture_win32 COMMAND capture_win32_tests)
# Points on one display: never at the same time as the other window tests.
set_tests_properties(capture_win32 PROPERTIES LABELS win32 TIMEOUT 180 RESOURCE_LOCK wine_display)

# The capture dictionary's file reading through the Windows C library.
add_executable(capture_dict_win32_tests CaptureDictTest.cpp)
target_link_libraries(capture_dict_win32_tests PRIVATE wl_capture GTest::gtest_main
                                                       wordlark_warnings)
set_target_properties(capture_dict_win32_tests PROPERTIES AUTOMOC OFF)
add_test(NAME capture_dict_win32 COMMAND capture_dict_win32_tests)
set_tests_properties(capture_dict_win32 PROPERTIES LABELS win32 TIMEOUT 120)

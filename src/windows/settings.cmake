list(APPEND WL_WINDOWS_SOURCES SettingsStubs.cpp)

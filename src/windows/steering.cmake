list(APPEND WL_WINDOWS_SOURCES SteeringStubs.cpp)

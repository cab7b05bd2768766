# The mingw-w64 toolchain with a Qt built for Windows (scripts/windows-qt.sh):
# WORDLARK_QT_PREFIX names its install folder. The host's Qt supplies moc,
# rcc and uic. Programs link the compiler's runtime as DLLs, as Qt does, so
# one C++ runtime is shared by the program and Qt.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WORDLARK_QT_PREFIX)
if(NOT WORDLARK_QT_PREFIX)
  message(FATAL_ERROR "WORDLARK_QT_PREFIX must name the Windows Qt (scripts/windows-qt.sh prints it)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${WORDLARK_QT_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${WORDLARK_QT_PREFIX})
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
set(CMAKE_EXE_LINKER_FLAGS_INIT "")

# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads)
# and runs the results under Wine (tests/support/run-wine.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WORDLARK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WORDLARK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WORDLARK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${WORDLARK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${WORDLARK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime is linked in, so the test programs run from the
# build folder without copying DLLs next to them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/support/run-wine.sh)

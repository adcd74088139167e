# What both of Debian's MinGW-w64 cross compilers share (the POSIX-threads variant, which has
# std::thread and friends), given MINGW_PREFIX by the file for one processor. Programs are
# linked statically, so they need no DLL beyond Windows' own, and run on Linux under Wine
# for the tests.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests and test discovery run the programs through Wine's loader of their own width
# (MERVARO_WINE_LOADER): Debian's `wine` wrapper picks the 32-bit one whenever wine32 is
# installed, even for 64-bit programs and on kernels that run no 32-bit programs. Without
# it the programs still build; their tests cannot run.
find_program(MERVARO_WINE NAMES ${MERVARO_WINE_LOADER} HINTS /usr/lib/wine)
if(MERVARO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MERVARO_WINE})
endif()

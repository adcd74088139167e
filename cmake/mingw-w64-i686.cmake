# Cross-builds 32-bit Windows programs, for the x86 machines and systems the program first
# ran on; they run on 64-bit Windows too.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(MINGW_PREFIX i686-w64-mingw32)
set(MERVARO_WINE_LOADER wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

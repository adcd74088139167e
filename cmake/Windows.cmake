# What a Windows build of the project needs besides the compiler: the Win32 API in its
# UTF-16 form, Wine to run the tests when cross-built, and GoogleTest built from its
# sources with the same toolchain (Debian ships it as sources in /usr/src/googletest).

target_compile_definitions(mervaro_settings INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Wine keeps its Windows installation (the prefix) inside the build folder, made on the
    # first run, so tests neither depend on nor change the user's own.
    set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
        WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()

set(MERVARO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${MERVARO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

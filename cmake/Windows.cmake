# What a Windows build of the project needs besides the compiler: the Win32 API in its
# UTF-16 form, Wine to run the tests when cross-built, and GoogleTest built from its
# sources with the same toolchain (Debian ships it as sources in /usr/src/googletest).

target_compile_definitions(mervaro_settings INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# Programs loaded at a random address (anywhere in the 64-bit space, for 64-bit ones), their
# data never run.
target_link_options(mervaro_settings INTERFACE LINKER:--dynamicbase,--nxcompat)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    target_link_options(mervaro_settings INTERFACE LINKER:--high-entropy-va)
endif()

if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Wine keeps its Windows installation (the prefix) inside the build folder, so tests
    # neither depend on nor change the user's own. Without .NET and the HTML engine, which
    # no program here uses, Wine does not offer to download them.
    set(MERVARO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${MERVARO_WINE_PREFIX}
        WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${CMAKE_CROSSCOMPILING_EMULATOR})
    # Making the prefix takes a while; done with the build, it does not count against the
    # time limit of the first test's discovery.
    add_custom_command(OUTPUT ${MERVARO_WINE_PREFIX}/system.reg
        COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
        COMMENT "Making the Wine prefix")
    add_custom_target(wine_prefix ALL DEPENDS ${MERVARO_WINE_PREFIX}/system.reg)
endif()

if(BUILD_TESTING)
    set(MERVARO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${MERVARO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Which Wine loader runs a cross-built folder's programs, and whether this machine runs 32-bit
# programs at all. Sourced by ./test, bench/run and the scripts that run Windows programs.
#
# Debian's `wine` wrapper always picks the 32-bit loader once wine32 is installed, and some
# kernels run no 32-bit programs: each folder's programs go through the loader of their own
# width, found by CMake (cmake/mingw-w64.cmake), never through the wrapper.

# From here on, `wine` runs programs through the loader of the cross-built folder $1.
use_wine_of() {
    WINE_LOADER=$(sed -n 's/^MERVARO_WINE:FILEPATH=//p' "$1/CMakeCache.txt")
    if [ -z "$WINE_LOADER" ] || [ "$WINE_LOADER" = MERVARO_WINE-NOTFOUND ]; then
        echo "$1 was configured without Wine" >&2
        return 1
    fi
    wine() { "$WINE_LOADER" "$@"; }
}

# Why this machine cannot run the 32-bit Windows programs' suites, on one line; nothing when it
# can. Asked before the i386 packages are installed (the kernel's answer) and after (whether
# 32-bit Wine's loader starts).
why_no_32bit_programs() {
    local probe
    # In the project's folder, where programs run: a temporary folder may forbid it.
    probe=$(mktemp ./.probe32.XXXXXX)
    # The smallest i386 program: one loadable segment whose code calls exit(0). A kernel
    # without 32-bit support refuses it with "Exec format error".
    printf '\x7fELF\x01\x01\x01\0\0\0\0\0\0\0\0\0\x02\0\x03\0\x01\0\0\0\x54\x80\x04\x08\x34\0\0\0\0\0\0\0\0\0\0\0\x34\0\x20\0\x01\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0\0\x80\x04\x08\0\x80\x04\x08\x5d\0\0\0\x5d\0\0\0\x05\0\0\0\0\x10\0\0\xb8\x01\0\0\0\x31\xdb\xcd\x80' >"$probe"
    chmod +x "$probe"
    local refused
    if ! refused=$("$probe" 2>&1); then
        rm -f "$probe"
        echo "this machine's kernel runs no 32-bit programs (${refused##*: })"
        return
    fi
    rm -f "$probe"
    local loader=/usr/lib/wine/wine
    if [ -e "$loader" ] && ! refused=$("$loader" --version 2>&1); then
        echo "32-bit Wine's loader $loader does not start (${refused##*: })"
    fi
}

# Installs, with apt, whichever of the packages named in $@ this machine lacks.
# Sourced by ./run, ./test and bench/run.
install_missing_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Runs the command in $@ as root, through sudo when not root already.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# What building the program and its tests needs; rsvg-convert draws the icon's sizes, and
# strace holds a copy up inside the kernel while a test interrupts it, msgfmt compiles the
# command line's Russian words, libssl-dev gives the hashing of checksums and zlib1g-dev the
# CRC-32 of recovery data, which par2 judges; the power-cut tests make ext4 and XFS images and
# shut them down with xfs_io; the window's desktop tests run on a session bus of their own
# from dbus-run-session.
BUILD_PACKAGES=(build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools
    qt6-translations-l10n libgl-dev libgtest-dev fonts-dejavu-core fonts-liberation2
    librsvg2-bin strace gettext libssl-dev zlib1g-dev par2 e2fsprogs xfsprogs dbus-daemon)

# What making and checking the Debian package needs: cpack works out the package's
# dependencies with dpkg-shlibdeps and file; appstream-compose makes a software centre's
# catalogue from it; shared-mime-info, xdg-utils and GLib's gio tell the type of a part and
# the application for it as a desktop would.
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream appstream-compose
    shared-mime-info xdg-utils libglib2.0-bin)

# What the fuzz targets need: clang with libFuzzer and its sanitizers.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# What running the window under a Wayland compositor needs: weston, Qt's Wayland plugin,
# xdotool to press on the compositor's seat and ImageMagick to find the window it placed.
WAYLAND_PACKAGES=(weston qt6-wayland xdotool imagemagick)

# What the Windows builds and their tests need: the MinGW-w64 cross compilers for 64-bit and
# 32-bit x86, GoogleTest's sources to build for Windows, 64-bit Wine to run the tests, a
# virtual display for the window's, icotool for the .ico, NSIS for the installer, unzip to
# look into the ZIP, the locales' sources for a Russian session and zlib for both.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine wine64
    xvfb xauth icoutils nsis unzip locales libz-mingw-w64-dev)

# 32-bit Wine, for the 32-bit programs' suites: Debian's i386 architecture, which ./test adds
# only where the kernel runs 32-bit programs.
WINDOWS32_PACKAGES=(wine32:i386)

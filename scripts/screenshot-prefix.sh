# The Wine prefix both screenshot scripts take their pictures in, made on first use.
# Sourced from the project's folder.
export WINEPREFIX=$PWD/build-windows/screenshot-prefix WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml= LANG=ru_RU.UTF-8

if [ ! -d "$WINEPREFIX" ]; then
    # Wine draws the frames itself (there is no window manager), with the fonts Wine ships.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi

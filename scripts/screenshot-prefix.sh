# The Wine prefix both screenshot scripts take their pictures in, made on first use.
# Sourced from the project's folder.
export WINEPREFIX=$PWD/build-windows/screenshot-prefix WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml= LANG=ru_RU.UTF-8
source scripts/wine.sh
use_wine_of build-windows
# The Russian locale, compiled into the build folder where this system lacks it.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
    mkdir -p build-windows/locale
    [ -d build-windows/locale/ru_RU.UTF-8 ] ||
        localedef -i ru_RU -f UTF-8 build-windows/locale/ru_RU.UTF-8
    export LOCPATH=$PWD/build-windows/locale
fi

if [ ! -d "$WINEPREFIX" ]; then
    # Wine draws the frames itself (there is no window manager), with the fonts Wine ships.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi

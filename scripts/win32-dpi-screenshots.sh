#!/usr/bin/env bash
# Takes the README's pictures of the native Windows window at 96, 144 and 192 pixels per
# inch (Windows' 100 %, 150 % and 200 %): build-windows/bin/mervaro.exe under Wine on a
# virtual X display, its resolution set through the registry, driven with xdotool. Run as
#   xvfb-run -a -s "-screen 0 1024x768x24" scripts/win32-dpi-screenshots.sh
# Needs what scripts/win32-screenshots.sh needs.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs
source scripts/screenshot-prefix.sh
trap 'wineserver -k 2>/dev/null || true' EXIT

for dpi in 96 144 192; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w
    wine build-windows/bin/mervaro.exe >/dev/null 2>&1 &
    window=
    for _ in $(seq 60); do
        window=$(xdotool search --name '^Mervaro$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 1
    done
    sleep 2
    import -window "$window" "$out/windows-split-$dpi-dpi.png"
    # Ctrl+Tab turns the pages: twice to the About page, with its banner.
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" ctrl+Tab ctrl+Tab
    sleep 1
    import -window "$window" "$out/windows-about-$dpi-dpi.png"
    xdotool key --window "$window" alt+F4
    wineserver -w
done

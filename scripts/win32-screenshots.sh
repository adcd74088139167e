#!/usr/bin/env bash
# Takes the README's pictures of the native Windows window: build-windows/bin/mervaro.exe
# under Wine on a virtual X display, driven with xdotool. Run it as
#   xvfb-run -a -s "-screen 0 800x600x24" scripts/win32-screenshots.sh
# It needs wine, fonts-wine, xdotool and imagemagick, and the ru_RU.UTF-8 locale, with which
# Wine picks the Cyrillic "MS Sans Serif" as a Russian Windows does.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs
source scripts/screenshot-prefix.sh

wine build-windows/bin/mervaro.exe >/dev/null 2>&1 &
program=$!
trap 'kill $program 2>/dev/null; wineserver -k' EXIT
for _ in $(seq 60); do
    window=$(xdotool search --name '^Mervaro$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 1
done
sleep 2

# Places inside the frame: the client area starts 3 pixels in and 22 down, a page's
# controls 16 and 52.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 1; }
type_text() { xdotool type --delay 20 "$1"; sleep 0.5; }
shot() { import -window "$window" "$out/$1"; }

click 134 77
type_text 'C:\Users\Public\video.avi'
click 134 124
type_text 'D:\parts\'
click 300 300  # off the window, so no field shows its caret
shot windows-split.png

click 126 39
click 180 206  # start the join with nothing listed: the error box
sleep 1
box=$(xdotool search --name '^Ошибка$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
eval "$(xdotool getwindowgeometry --shell "$box")"
left=$((X < left ? X : left)) top=$((Y < top ? Y : top))
right=$((X + WIDTH > right ? X + WIDTH : right)) bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
import -window root -crop "$((right - left + 16))x$((bottom - top + 16))+$((left - 8))+$((top - 8))" \
    +repage "$out/windows-error-box.png"
xdotool key Return
sleep 1

click 134 77
type_text 'D:\video.avi'
for part in 1 2 3; do
    click 301 122
    type_text "D:\\parts\\Section$part.mvr"
    xdotool key Return
    sleep 1
done
click 300 300
shot windows-join.png

click 209 39
shot windows-about.png

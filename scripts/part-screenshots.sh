#!/usr/bin/env bash
# Takes the README's pictures of the join page opened from a part, as a double click on one
# opens it: the Qt window (build/bin/mervaro) and the native one under Wine
# (build-windows/bin/mervaro.exe), each started with part 2 of a set of four whose checksum
# file names the original. Run as
#   xvfb-run -a -s "-screen 0 800x600x24" scripts/part-screenshots.sh
# Needs what scripts/win32-screenshots.sh needs.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/docs
work=$(mktemp -d /tmp/XXXXXX)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

# Four parts of 100 KB but the last, and their checksum file as a split with checksums
# writes it.
make_set() {
    mkdir -p "$1"
    head -c 350000 /dev/urandom >"$work/whole"
    (
        cd "$1"
        for number in 1 2 3 4; do
            dd if="$work/whole" of="Section$number.mvr" bs=100K skip=$((number - 1)) count=1 \
                status=none
        done
        sha256sum Section1.mvr Section2.mvr Section3.mvr Section4.mvr >Section.sha256
        sha256sum <"$work/whole" | sed 's/ -$/ отпуск.mp4/; s/^/# /' >>Section.sha256
    )
}

# The window that has the title Mervaro, once it has drawn itself.
find_window() {
    for _ in $(seq 60); do
        window=$(xdotool search --name '^Mervaro$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 1
    done
    [ -n "$window" ] || { echo "The window did not appear." >&2; exit 1; }
    sleep 2
}

make_set "$work/Загрузки"
QT_QPA_PLATFORM=xcb build/bin/mervaro "$work/Загрузки/Section2.mvr" >/dev/null 2>&1 &
pids+=($!)
find_window
import -window "$window" "$out/window-join-from-part.png"
kill "${pids[@]}"

source scripts/screenshot-prefix.sh
downloads=$WINEPREFIX/drive_c/Загрузки
make_set "$downloads"
wine build-windows/bin/mervaro.exe 'C:\Загрузки\Section2.mvr' >/dev/null 2>&1 &
pids+=($!)
find_window
import -window "$window" "$out/windows-join-from-part.png"
rm -rf "$downloads"

#!/usr/bin/env bash
# Starts the program under Xvfb once per colour scheme, opens its About box too, and puts
# the sixteen screenshots together into one contact sheet, for checking the looks by eye.
# Usage: scripts/scheme-sheet.sh [sheet.png]     (default: build/scheme-sheet.png)
set -euo pipefail
cd "$(dirname "$0")/.."
sheet=$(realpath -m "${1:-build/scheme-sheet.png}")

./scripts/setup.sh
if ! command -v montage >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq imagemagick
fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target duzadiz

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

# A window as it stands on the screen, with whatever the window manager drew around it.
shoot() {
    local geometry
    geometry=$(xwininfo -id "$1" -frame | awk '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
        END{printf "%dx%d+%d+%d", w, h, x, y}')
    import -window root -crop "$geometry" +repage "$2"
}

schemes=("Amethyst Kamri" "Aqua Light Slate" "Cyan Night" "Golden Graphite" "Iceberg Classico"
         "Metropolis UI Green" "Ruby Graphite" "Smokey Quartz Kamri")
shots=()
for i in "${!schemes[@]}"; do
    mkdir -p "$work/$i"
    cp build/ui/duzadiz "$work/$i/"
    printf 'SHOW_KEYS=0\r\nCOLOR_SCHEME=%d\r\n' "$i" >"$work/$i/Duzadiz.ini"
    "$work/$i/duzadiz" >/dev/null 2>&1 &
    program=$!
    main=$(xdotool search --sync --onlyvisible --pid "$program" --name '^Duzadiz$' | head -n 1)
    xdotool windowactivate --sync "$main"
    xdotool type --delay 20 "site.example"
    xdotool key Tab Tab Tab Tab Tab Tab
    xdotool type --delay 20 "key"
    sleep 0.3
    shoot "$main" "$work/main-$i.png"

    x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/{print $4}')
    y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/{print $4}')
    xdotool mousemove $((x + 8 + 310 + 37)) $((y + 383 + 14 + 12)) click 1
    about=$(xdotool search --sync --onlyvisible --pid "$program" --name 'О программе' | head -n 1)
    sleep 0.5
    shoot "$about" "$work/about-$i.png"
    xdotool key --window "$about" Return
    kill -TERM "$program"
    wait "$program" || true
    shots+=(-label "$i. ${schemes[$i]}" "$work/main-$i.png" -label "" "$work/about-$i.png")
done

mkdir -p "$(dirname "$sheet")"
montage "${shots[@]}" -tile 4x -geometry +6+6 -background '#808080' "$sheet"
echo "$sheet"

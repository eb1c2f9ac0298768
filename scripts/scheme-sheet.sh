#!/usr/bin/env bash
# Starts the program under Xvfb once per colour scheme, opens its About box too, and puts
# the sixteen screenshots together into one contact sheet, for checking the looks by eye.
# Usage: scripts/scheme-sheet.sh [sheet.png]     (default: build/scheme-sheet.png)
set -euo pipefail
cd "$(dirname "$0")/.."
sheet=$(realpath -m "${1:-build/scheme-sheet.png}")

./scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target duzadiz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same pictures the scheme comparison takes; the sheet uses the first of each three.
./scripts/scheme-compare.sh shoot build/ui/duzadiz "$work"

schemes=("Amethyst Kamri" "Aqua Light Slate" "Cyan Night" "Golden Graphite" "Iceberg Classico"
         "Metropolis UI Green" "Ruby Graphite" "Smokey Quartz Kamri")
shots=()
for i in "${!schemes[@]}"; do
    shots+=(-label "$i. ${schemes[$i]}" "$work/main-$i-1.png" -label "" "$work/about-$i-1.png")
done

mkdir -p "$(dirname "$sheet")"
montage "${shots[@]}" -tile 4x -geometry +6+6 -background '#808080' "$sheet"
echo "$sheet"

#!/usr/bin/env bash
# Draws every colour scheme with scheme_gallery and puts the pictures on one contact sheet.
# Usage: contact_sheet.sh PATH/TO/scheme_gallery OUTPUT.png
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PATH/TO/scheme_gallery OUTPUT.png" >&2; exit 2; }

gallery=$1
output=$2
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT

QT_QPA_PLATFORM=offscreen "$gallery" "$pictures" >/dev/null 2> >(grep -v -e "This plugin does not support" -e "XDG_RUNTIME_DIR" >&2 || true)
montage "$pictures"/*.png -tile 2x -geometry +6+6 -background '#505050' "$output"
echo "$output"

#!/usr/bin/env bash
# Pictures of the real program in each colour scheme, and their pixel-by-pixel comparison
# with the pictures of another build, to show what a change of the style sheets moved.
#
#   scripts/scheme-compare.sh shoot PROGRAM OUTDIR
#       For each scheme: the main window, the About box and the open scheme list, plus a
#       "cues" picture (one field focused, another under the mouse) for checking by eye.
#   scripts/scheme-compare.sh compare OLDDIR NEWDIR
#       Prints the differing pixel count (ImageMagick compare -metric AE) per picture and
#       writes the difference pictures to NEWDIR/diff.
#
# The text cursor blinks, so each state is shot three times 0.35 s apart and the comparison
# takes the closest pair. Slow (about a minute per build), so not part of the test run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

schemes=("Amethyst Kamri" "Aqua Light Slate" "Cyan Night" "Golden Graphite" "Iceberg Classico"
         "Metropolis UI Green" "Ruby Graphite" "Smokey Quartz Kamri")
states=(main about list)

shoot_all() {
    local program out
    program=$(realpath "$1")
    out=$(realpath -m "$2")
    mkdir -p "$out"
    work=$(mktemp -d)
    # shellcheck source=../tests/e2e/xsession.sh
    source "$root/tests/e2e/xsession.sh"
    trap 'xsession_stop; rm -rf "$work"' EXIT
    xsession_start "$work" || exit 1

    # A window as it stands on the screen, frame included, three times for the blinking cursor.
    shoot() {
        local geometry k
        geometry=$(xwininfo -id "$1" -frame | awk '/Absolute upper-left X/{x=$4}
            /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
            END{printf "%dx%d+%d+%d", w, h, x, y}')
        for k in 1 2 3; do
            import -window root -crop "$geometry" +repage "$out/$2-$k.png"
            sleep 0.35
        done
    }

    local i main about popup x y pid
    for i in "${!schemes[@]}"; do
        mkdir -p "$work/$i"
        cp "$program" "$work/$i/duzadiz"
        printf 'SHOW_KEYS=0\r\nCOLOR_SCHEME=%d\r\n' "$i" >"$work/$i/Duzadiz.ini"
        xdotool mousemove 1270 1010
        xsession_spawn "${xsession_env[@]}" "$work/$i/duzadiz"
        pid=$last_pid
        main=$(xdotool search --sync --onlyvisible --all --pid "$pid" --name '^Duzadiz$' | head -n 1)
        xdotool windowactivate --sync "$main"
        sleep 0.3
        xdotool type --delay 20 "site.example"
        xdotool key Tab Tab Tab Tab Tab Tab
        xdotool type --delay 20 "key"
        sleep 0.3
        shoot "$main" "main-$i"

        x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/{print $4}')
        y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/{print $4}')
        # The address field under the mouse while the key field keeps the focus.
        xdotool mousemove $((x + 8 + 16 + 100)) $((y + 8 + 29 + 10))
        sleep 0.3
        shoot "$main" "cues-$i"

        # The scheme list, opened by a click: the current item comes up under the mouse.
        xdotool mousemove $((x + 8 + 135 + 70)) $((y + 383 + 16 + 10)) click 1
        sleep 0.5
        popup=$(xdotool search --onlyvisible --all --pid "$pid" --class duzadiz |
            while read -r w; do
                [ "$w" != "$main" ] && xwininfo -id "$w" | grep -q 'Map State: IsViewable' &&
                    echo "$w"
            done | tail -n 1) || true
        shoot "${popup:-$main}" "list-$i"
        xdotool key Escape
        xdotool mousemove 1270 1010
        sleep 0.3

        xdotool mousemove $((x + 8 + 310 + 37)) $((y + 383 + 14 + 12)) click 1
        xdotool mousemove 1270 1010
        about=$(xdotool search --sync --onlyvisible --all --pid "$pid" --name 'О программе' | head -n 1)
        sleep 0.5
        shoot "$about" "about-$i"
        xdotool key Return
        xsession_end "$pid"
    done
}

compare_all() {
    local old=$1 new=$2 i state a b ae best differ=0
    mkdir -p "$new/diff"
    for state in "${states[@]}"; do
        for i in "${!schemes[@]}"; do
            best=
            for a in "$old/$state-$i"-?.png; do
                for b in "$new/$state-$i"-?.png; do
                    ae=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
                    case $ae in *[!0-9.e+]*) ae=999999999 ;; esac
                    if [ -z "$best" ] || awk -v p="$ae" -v q="$best" 'BEGIN{exit !(p<q)}'; then
                        best=$ae
                        compare "$a" "$b" "$new/diff/$state-$i.png" 2>/dev/null || true
                    fi
                done
            done
            [ "$best" = 0 ] || differ=1
            printf '%-6s %d %-20s %s\n' "$state" "$i" "${schemes[$i]}" "$best"
        done
    done
    return "$differ"
}

case ${1:-} in
shoot) [ $# -eq 3 ] || exit 2; shoot_all "$2" "$3" ;;
compare) [ $# -eq 3 ] || exit 2; compare_all "$2" "$3" ;;
*) sed -n '2,13p' "$0" >&2; exit 2 ;;
esac

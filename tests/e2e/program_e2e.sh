#!/usr/bin/env bash
# The real program on a private X display with a window manager and a notification area:
# the window centred with its frame, the options read at start, a password derived from a
# pasted address and a typed key and copied to the clipboard, minimising to the notification
# area and back (the icon acting on a whole click, also with the About box open), the
# settings written at the end, after a close and after SIGTERM, and at twice the scale on a
# small screen a title bar that stays on the screen.
#
# Usage: program_e2e.sh PROGRAM
# Exits 77 (skipped) when the X tools are missing.
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"

for tool in Xvfb openbox trayer xdotool xclip xwininfo xprop; do
    command -v "$tool" >/dev/null || {
        echo "SKIP: $tool is not installed"
        exit 77
    }
done

work=$(mktemp -d)
xsession_traps "$work"
fail() { xsession_fail "$@"; }
step() { echo "-- $*"; }

# The program's folder: the settings file lies beside the program.
app="$work/app"
mkdir -p "$app"
cp "$program" "$app/duzadiz"
settings="$app/Duzadiz.ini"

# Client-area places of the controls used below (group box origin plus control centre).
paste_button=(355 67)    # Button1 in GroupBox1
key_field=(72 214)       # Edit2 in GroupBox3
copy_button=(355 214)    # Button2 in GroupBox3
about_button=(355 409)   # Button8 in GroupBox4

# "example.com", key "secret", digits and Latin letters, 12 characters: from the engine's
# pinned known answers. The default alphabet would give another password.
expected_password='vLvjXJxHLpvL'

# start_program [PREFIX...]: the program, run through PREFIX (another user) if given.
start_program() {
    # Started from elsewhere: the settings come from beside the program, not from here.
    (cd "$work" && exec "$@" "${xsession_env[@]}" "$app/duzadiz" >>"$work/program.log" 2>&1) &
    program_pid=$!
    xsession_pids+=("$program_pid")
    wait_until 20 xsession_window_of "$program_pid" Duzadiz ||
        fail "the main window did not appear"
    window=$(xsession_window_of "$program_pid" Duzadiz)
}

# Sets exit_code once the program has ended by itself within SECONDS.
wait_for_exit() {
    wait_until "$1" xsession_gone "$program_pid" || fail "the program did not end"
    exit_code=0
    wait "$program_pid" || exit_code=$?
}

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# The frame (title bar and border) around a window: "x y width height".
frame_of() {
    local x y w h l r t b
    read -r x y < <(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left [XY]: *//p' | xargs)
    read -r w h < <(xwininfo -id "$1" | sed -n 's/^ *\(Width\|Height\): *//p' | xargs)
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# The frame in the middle of the work area, to the pixel.
frame_centred() {
    local x y w h ax ay aw ah
    read -r x y w h < <(frame_of "$1")
    read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | tr -d , | cut -d' ' -f1-4)
    local dx=$((x - ax - (aw - w) / 2)) dy=$((y - ay - (ah - h) / 2))
    ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1))
}
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep ' = ' >/dev/null; }
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
window_state_is() { [ "$(xsession_map_state "$window")" = "$1" ]; }
# Hidden rather than iconified: the window manager has let go of it, so no taskbar entry.
window_withdrawn() { ! xprop -id "$window" WM_STATE | grep 'window state' >/dev/null; }
# The other visible window of the program: its icon, embedded in the notification area.
icon_window() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window"; }
no_icon_window() { ! icon_window; }
about_window() { xdotool search --all --onlyvisible --pid "$program_pid" --name '^О программе$'; }
no_about_window() { ! about_window; }
# True when one of the window's ancestors is trayer's panel.
inside_tray() {
    local id=$1 level
    for ((level = 0; level < 6; level++)); do
        id=$(xwininfo -children -id "$id" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -n "$id" ] && [ "$id" != 0x0 ] || return 1
        xwininfo -id "$id" | grep "^xwininfo: Window id: $id \"panel\"" >/dev/null && return 0
    done
    return 1
}

# ends_cleanly WHAT BYTES: the program ends with exit code 0 and leaves exactly BYTES
# (with backslash escapes) as its settings file.
ends_cleanly() {
    wait_for_exit 10
    [ "$exit_code" -eq 0 ] || fail "exit code $exit_code after $1"
    printf '%b' "$2" >"$work/expected.ini"
    cmp "$work/expected.ini" "$settings" || fail "settings after $1: $(od -c "$settings")"
}

step "starting the X session"
xsession_start "$work" tray || fail "no X session"

step "first run: options from the settings file"
printf 'CHARSET=1\r\nSHOW_KEYS=1\r\nCOLOR_SCHEME=2\r\nCUT_DIRS=0\r\n' >"$settings"
start_program
wait_until 5 framed "$window" || fail "the window manager did not frame the window"
wait_until 5 frame_centred "$window" || fail "frame at $(frame_of "$window"), not centred"

step "paste an address, type a key, copy the password"
address_source=https://example.com/some/folder/page.html
printf '%s' "$address_source" >"$work/address.txt"
xsession_spawn xclip -quiet -selection clipboard "$work/address.txt" >"$work/xclip.log" 2>&1
wait_until 5 clipboard_is "$address_source" || fail "the clipboard did not take the address"
click "$window" "${paste_button[@]}"
click "$window" "${key_field[@]}"
xdotool type --delay 15 secret
click "$window" "${copy_button[@]}"
wait_until 5 clipboard_is "$expected_password" ||
    fail "clipboard holds '$(xclip -o -selection clipboard 2>/dev/null)', not '$expected_password'"

step "minimise: the window leaves the screen, the icon appears"
xdotool windowminimize "$window"
wait_until 5 window_state_is IsUnMapped || fail "window still $(xsession_map_state "$window")"
wait_until 5 window_withdrawn || fail "window iconified, not hidden"
wait_until 5 icon_window || fail "no icon in the notification area"
icon=$(icon_window)
icon=${icon%%$'\n'*}
inside_tray "$icon" || fail "the icon is not inside the notification area"

step "the icon acts on a whole click: not on the press, not on a release elsewhere"
xdotool mousemove --window "$icon" 5 5 mousedown 1
sleep 0.4
window_state_is IsUnMapped || fail "the window came back on the press"
xdotool mousemove 600 600 mouseup 1
sleep 0.4
window_state_is IsUnMapped || fail "the window came back on a release away from the icon"

step "click the icon: the window comes back, the icon goes"
click "$icon" 5 5
wait_until 5 window_state_is IsViewable || fail "window still $(xsession_map_state "$window")"
wait_until 5 no_icon_window || fail "the icon stayed"

step "minimise with the About box open: the icon still brings the window back"
click "$window" "${about_button[@]}"
wait_until 5 about_window || fail "the About box did not open"
about=$(about_window | head -n 1)
xdotool windowminimize "$window"
wait_until 5 window_state_is IsUnMapped || fail "window still $(xsession_map_state "$window")"
wait_until 5 icon_window || fail "no icon in the notification area"
icon=$(icon_window | grep -vx "$about" | head -n 1)
click "$icon" 5 5
wait_until 5 window_state_is IsViewable || fail "window lost: $(xsession_map_state "$window")"
wait_until 5 about_window || fail "the About box did not come back"
timeout 5 xdotool windowactivate --sync "$about" || fail "cannot activate the About box"
xdotool key --clearmodifiers Return
wait_until 5 no_about_window || fail "the About box did not close"

step "close with Alt+F4: exit code 0, the options written back"
timeout 5 xdotool windowactivate --sync "$window" || fail "cannot activate the window"
xdotool key --clearmodifiers alt+F4
ends_cleanly "a close" 'ONLY_DOMAIN=1\r\nCUT_DIRS=0\r\nPASS_LEN=12\r\nCHARSET=1\r\nSHOW_KEYS=1\r\nCOLOR_SCHEME=2\r\n'

step "second run: SIGTERM ends it the same way"
printf 'PASS_LEN=30\nCOLOR_SCHEME=6\n' >"$settings"
start_program
kill -TERM "$program_pid"
ends_cleanly "SIGTERM" 'ONLY_DOMAIN=1\r\nCUT_DIRS=1\r\nPASS_LEN=30\r\nCHARSET=2\r\nSHOW_KEYS=0\r\nCOLOR_SCHEME=6\r\n'

# The runs as another user need root.
if [ "$(id -u)" -eq 0 ]; then
    step "as nobody, from a folder it cannot write: the user's own file keeps a changed option"
    # Reachable for nobody, writable only by root; the file there is an administrator's default.
    chmod 755 "$work" "$app"
    printf 'COLOR_SCHEME=2\r\n' >"$settings"
    config="$work/nobody-config"
    mkdir -m 755 "$config"
    chown nobody "$config"
    own="$config/duzadiz/Duzadiz.ini"
    as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups env "XDG_CONFIG_HOME=$config")
    start_program "${as_nobody[@]}"

    step "its memory is closed to other processes of the user, and it dumps no core"
    grep -E '^Max core file size +0 +0 ' "/proc/$program_pid/limits" >/dev/null ||
        fail "core files allowed: $(grep core "/proc/$program_pid/limits")"
    [ "$(stat -c %u "/proc/$program_pid/status")" = 0 ] || fail "the process can be dumped"

    show_keys=(26 347) # CheckBox3 in GroupBox3
    click "$window" "${show_keys[@]}"
    timeout 5 xdotool windowactivate --sync "$window" || fail "cannot activate the window"
    xdotool key --clearmodifiers alt+F4
    wait_for_exit 10
    [ "$exit_code" -eq 0 ] || fail "exit code $exit_code as nobody"
    with_keys_shown='ONLY_DOMAIN=1\r\nCUT_DIRS=1\r\nPASS_LEN=12\r\nCHARSET=2\r\nSHOW_KEYS=1\r\nCOLOR_SCHEME=2\r\n'
    printf '%b' "$with_keys_shown" >"$work/expected.ini"
    cmp "$work/expected.ini" "$own" || fail "the user's file: $(od -c "$own" 2>&1)"
    [ "$(stat -c '%U %a' "$(dirname "$own")")" = "nobody 700" ] ||
        fail "the user's folder is $(stat -c '%U %a' "$(dirname "$own")")"
    [ "$(cat "$settings")" = $'COLOR_SCHEME=2\r' ] || fail "the administrator's file changed"

    step "restart as nobody: the option comes back from the user's file"
    start_program "${as_nobody[@]}"
    kill -TERM "$program_pid"
    wait_for_exit 10
    [ "$exit_code" -eq 0 ] || fail "exit code $exit_code after SIGTERM as nobody"
    cmp "$work/expected.ini" "$own" || fail "after a restart: $(od -c "$own")"
else
    echo "skipped: the runs as nobody (they need root)"
fi

step "twice the scale on a small screen: the title bar stays on the screen"
xsession_stop
XSESSION_SCREEN=1280x800 xsession_start "$work" || fail "no X session"
xsession_env+=(QT_SCALE_FACTOR=2)
start_program
wait_until 5 framed "$window" || fail "the window manager did not frame the window"
sleep 0.3
read -r frame_x frame_y _ < <(frame_of "$window")
((frame_x >= 0 && frame_y >= 0)) || fail "frame at $frame_x,$frame_y: title bar off the screen"
kill -TERM "$program_pid"
wait_for_exit 10

echo "PASS"

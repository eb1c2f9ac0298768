#!/usr/bin/env bash
# The real program on Wayland: weston, with its X11 back end inside a private X display so
# that keys can be typed into it and its output captured, and Qt's Wayland platform. The
# window appears, a password is derived from a typed address and key and copied, the
# clipboard is read back over Wayland, the title bar's close button ends the program with
# exit code 0 and the settings written. Then the minimise test runs on the same compositor,
# with a notification area offered on a private session bus.
#
# Usage: wayland_e2e.sh PROGRAM MINIMISE_TEST [SCREENSHOT]
# Exits 77 (skipped) when weston, Qt's Wayland platform or the X tools are missing.
set -euo pipefail

program=$(realpath "$1")
minimise_test=$(realpath "$2")
screenshot=${3:-}
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"

for tool in Xvfb openbox weston xdotool xwininfo import convert wl-paste dbus-daemon; do
    command -v "$tool" >/dev/null || {
        echo "SKIP: $tool is not installed"
        exit 77
    }
done
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null || {
    echo "SKIP: Qt's Wayland platform (qt6-wayland) is not installed"
    exit 77
}

work=$(mktemp -d)
xsession_traps "$work"
fail() { xsession_fail "$@"; }
step() { echo "-- $*"; }
xsession_private_env "$work"

# "example.com", key "secret", digits and Latin letters, 12 characters: from the engine's
# pinned known answers.
expected_password='vLvjXJxHLpvL'

step "starting weston inside a private X display"
xsession_start "$work" || fail "no X session"
# A black ground with no panel, so the window is what is not black; no on-screen keyboard.
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff000000\n[input-method]\npath=\n' \
    >"$work/weston.ini"
export WAYLAND_DISPLAY=duzadiz-test
xsession_spawn weston --config="$work/weston.ini" --backend=x11-backend.so --width=800 \
    --height=600 --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1
wait_until 10 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start"
weston_window() {
    xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Weston Compositor.*/\1/p' | head -n 1 | grep .
}
wait_until 10 weston_window || fail "weston's window did not appear"
compositor=$(weston_window)
read -r origin_x origin_y < <(xwininfo -id "$compositor" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')

# The bounding box of what is not black in weston's output: WIDTH HEIGHT LEFT TOP. The
# pointer is kept off the output, since weston draws it into the picture; until it first
# enters, weston draws it at the output's centre, which the window, wherever weston places
# it, always covers at this output size.
capture() {
    xdotool mousemove 0 0
    import -window "$compositor" "$work/output.png"
}
window_box() {
    capture
    read -r box_w box_h box_x box_y < <(convert "$work/output.png" -format '%@' info: | tr 'x+' '  ')
    # The window and its title bar, drawn by Qt itself on Wayland.
    ((box_w >= 572 && box_h >= 449))
}

step "the program on Wayland: its window appears"
mkdir -p "$work/app"
cp "$program" "$work/app/duzadiz"
settings="$work/app/Duzadiz.ini"
printf 'CHARSET=1\r\n' >"$settings"
(cd "$work" && exec env -u DISPLAY QT_QPA_PLATFORM=wayland "$work/app/duzadiz" \
    >>"$work/program.log" 2>&1) &
program_pid=$!
xsession_pids+=("$program_pid")
wait_until 20 window_box || fail "no window on the compositor's output"

step "type an address and a key, copy the password"
timeout 5 xdotool windowactivate --sync "$compositor" >/dev/null 2>&1 || true
# The focus starts in the address field; six Tabs reach the first key, two more its copy button.
xdotool type --delay 15 example.com
xdotool key --delay 15 Tab Tab Tab Tab Tab Tab
xdotool type --delay 15 secret
xdotool key --delay 15 Tab Tab space
# wl-paste reads the selection through a surface of its own, which weston allows.
clipboard_is() { [ "$(timeout 2 wl-paste --no-newline 2>/dev/null)" = "$1" ]; }
wait_until 5 clipboard_is "$expected_password" ||
    fail "clipboard holds '$(timeout 2 wl-paste --no-newline 2>/dev/null)', not '$expected_password'"
window_box || fail "the window went away"
[ -z "$screenshot" ] || cp "$work/output.png" "$screenshot"

step "the title bar's close button: exit code 0, the options written back"
# Qt's own title bar: its close button is the right-most, 17 pixels in and 14 down.
xdotool mousemove $((origin_x + box_x + box_w - 17)) $((origin_y + box_y + 14)) click 1
wait_until 10 xsession_gone "$program_pid" || fail "the program did not end"
exit_code=0
wait "$program_pid" || exit_code=$?
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
printf 'ONLY_DOMAIN=1\r\nCUT_DIRS=1\r\nPASS_LEN=12\r\nCHARSET=1\r\nSHOW_KEYS=0\r\nCOLOR_SCHEME=0\r\n' \
    >"$work/expected.ini"
cmp "$work/expected.ini" "$settings" || fail "settings: $(od -c "$settings")"

step "minimising never hides the window, even with a notification area offered"
xsession_dbus "$work" || fail "no session bus"
xsession_spawn /usr/bin/python3 "$here/fake_tray_watcher.py" >"$work/watcher.log" 2>&1
wait_until 10 grep -q ready "$work/watcher.log" || fail "no notification area on the bus"
(cd "$work" && QT_QPA_PLATFORM=wayland timeout 60 "$minimise_test" >"$work/minimise.log" 2>&1) ||
    fail "the minimise test failed: $(grep -E 'FAIL|Loc:' "$work/minimise.log")"
grep -q '^PASS   : WaylandMinimiseTest::minimisingNeverHidesTheWindow' "$work/minimise.log" ||
    fail "the minimise test did not run: $(tail -n 5 "$work/minimise.log")"

echo "PASS"

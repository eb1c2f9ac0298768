#!/usr/bin/env bash
# What a screen reader hears: the real program on a private X display and a private D-Bus
# session with the accessibility bus, its whole tree read over AT-SPI and compared with
# screen_reader_tree.txt. A name lost or an object added fails the test.
#
# Usage: screen_reader.sh PROGRAM [--print]   (--print shows the tree instead)
# Exits 77 (skipped) when the tools are missing.
set -euo pipefail

program=$(realpath "$1")
mode=${2:-}
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"

launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb openbox dbus-daemon dbus-send "$launcher"; do
    command -v "$tool" >/dev/null || {
        echo "SKIP: $tool is not installed"
        exit 77
    }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
    echo "SKIP: python3-pyatspi is not installed"
    exit 77
}

work=$(mktemp -d)
xsession_traps "$work"
fail() { xsession_fail "$@"; }
xsession_private_env "$work"

xsession_start "$work" || fail "no X session"

xsession_dbus "$work" || fail "no session bus"

xsession_spawn "$launcher" --launch-immediately >"$work/at-spi.log" 2>&1
accessibility_bus() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}
wait_until 10 accessibility_bus || fail "the accessibility bus did not start"

# A folder of its own, without a settings file: the window as it first starts.
mkdir -p "$work/app"
cp "$program" "$work/app/duzadiz"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 xsession_spawn "$work/app/duzadiz" >"$work/program.log" 2>&1
program_pid=$last_pid
wait_until 20 xsession_window_of "$program_pid" Duzadiz || fail "the main window did not appear"

if [ "$mode" = --print ]; then
    timeout 30 /usr/bin/python3 "$here/screen_reader_tree.py" duzadiz --print
else
    timeout 40 /usr/bin/python3 "$here/screen_reader_tree.py" duzadiz \
        "$here/screen_reader_tree.txt" 15
fi

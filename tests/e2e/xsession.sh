# A private X session for whole-program runs, sourced by the end-to-end test and the start-up
# benchmark: Xvfb on a free display, openbox, and on request trayer. Every process started
# here is recorded by its id and ended by xsession_stop, which the caller's EXIT trap runs.
# Needs bash 5 (EPOCHREALTIME).

xsession_pids=()

xsession_log() { echo "[$(date +%T)] $*" >&2; }

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds; false when time runs out.
wait_until() {
    local limit=$1
    shift
    local deadline=$((${EPOCHREALTIME/./} + limit * 1000000))
    until "$@" >/dev/null 2>&1; do
        ((${EPOCHREALTIME/./} < deadline)) || return 1
        sleep 0.02
    done
}

# Starts a command in the background and records its id in xsession_pids and $last_pid.
xsession_spawn() {
    "$@" &
    last_pid=$!
    xsession_pids+=("$last_pid")
}

# True while PID runs; a child that has ended but not been waited for counts as gone.
xsession_alive() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) || return 1
    [ "${state:0:1}" != Z ]
}

xsession_gone() { ! xsession_alive "$1"; }

# Ends one recorded process: SIGTERM, then SIGKILL if it has not gone after 3 s.
xsession_end() {
    local pid=$1
    if xsession_alive "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        wait_until 3 xsession_gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

# Ends every process started here, the newest first.
xsession_stop() {
    local i
    for ((i = ${#xsession_pids[@]} - 1; i >= 0; i--)); do
        xsession_end "${xsession_pids[i]}"
    done
    xsession_pids=()
}

# Xvfb has either written its display number or given up.
xsession_settled() { [ -s "$1" ] || xsession_gone "$2"; }
xsession_has_wm() { xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id' >/dev/null; }
xsession_has_tray() { xwininfo -root -tree | grep '("panel" "trayer")' >/dev/null; }

# xsession_start WORKDIR [tray]: starts the X server (screen size XSESSION_SCREEN, default
# 1280x1024), the window manager and, when asked, the notification area; exports DISPLAY.
xsession_start() {
    local work=$1 with_tray=${2:-}
    local n displayfd="$work/displayfd"
    unset DISPLAY
    for ((n = 90; n < 190; n++)); do
        # Xvfb takes the lock itself, so a display claimed in between only costs a retry.
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        : >"$displayfd"
        xsession_spawn Xvfb ":$n" -screen 0 "${XSESSION_SCREEN:-1280x1024}x24" -nolisten tcp -noreset \
            -displayfd 3 3>"$displayfd" >"$work/xvfb.log" 2>&1
        local xvfb=$last_pid
        # The display number comes back on the descriptor once the server takes clients.
        wait_until 10 xsession_settled "$displayfd" "$xvfb" || true
        if [ -s "$displayfd" ] && xsession_alive "$xvfb"; then
            export DISPLAY=":$n"
            break
        fi
        xsession_end "$xvfb"
    done
    [ -n "${DISPLAY:-}" ] && [ "$DISPLAY" = ":$n" ] || {
        xsession_log "no free display for Xvfb"
        return 1
    }

    xsession_spawn openbox --sm-disable >"$work/openbox.log" 2>&1
    wait_until 10 xsession_has_wm || {
        xsession_log "openbox did not start"
        return 1
    }
    if [ "$with_tray" = tray ]; then
        xsession_spawn trayer --edge top --align right --widthtype request --height 24 \
            --SetDockType true --expand true >"$work/trayer.log" 2>&1
        wait_until 10 xsession_has_tray || {
            xsession_log "trayer did not start"
            return 1
        }
    fi
}

# The programs under test get no desktop bus and no other platform: the notification area
# is the X11 one that trayer provides.
xsession_env=(env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
    -u SESSION_MANAGER)

# The visible top-level window of process PID titled TITLE, if there is one.
xsession_window_of() {
    local found
    found=$(xdotool search --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n 1)
    [ -n "$found" ] && echo "$found"
}

xsession_map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: *//p'; }

xsession_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# xsession_traps WORKDIR: when the script ends, every process started here is ended, the
# logs in WORKDIR are shown if it failed, and WORKDIR is removed.
xsession_traps() {
    xsession_work=$1
    trap xsession_cleanup EXIT
    trap 'xsession_fail interrupted' INT TERM HUP
}

xsession_cleanup() {
    local status=$? log
    xsession_stop
    if [ "$status" -ne 0 ]; then
        for log in "$xsession_work"/*.log; do
            [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
        done
    fi
    rm -rf "$xsession_work"
}

# xsession_private_env WORKDIR: runtime, home, cache and settings folders of the run's own,
# so that nothing of the user's desktop session is reached or written.
xsession_private_env() {
    mkdir -p "$1/runtime" "$1/home"
    chmod 700 "$1/runtime"
    export XDG_RUNTIME_DIR="$1/runtime" HOME="$1/home"
    export XDG_CACHE_HOME="$1/home/.cache" XDG_CONFIG_HOME="$1/home/.config"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
}

# xsession_dbus WORKDIR: a session bus of the run's own; exports its address.
xsession_dbus() {
    xsession_spawn dbus-daemon --session --nofork --nopidfile --address="unix:path=$1/bus" \
        >"$1/dbus.log" 2>&1
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$1/bus"
    wait_until 10 test -S "$1/bus" || {
        xsession_log "the session bus did not start"
        return 1
    }
}

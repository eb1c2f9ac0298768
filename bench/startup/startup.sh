#!/usr/bin/env bash
# Start-up time and peak memory of the program against a bare Qt window (bare_window),
# both started the same way on a private X display with a window manager, alternately.
#
# Start-up time: from the moment the process is started until the window manager maps its
# main window's frame, as the root window's MapNotify reports it (xev); the same event for
# both programs. Peak memory: VmHWM of the process once the window has been on the screen for
# half a second, just before it is ended.
# Targets: both at most 1.25 times the bare window's (medians). Exit code 1 when one is missed.
#
# Usage: bench/startup/startup.sh [BUILD_DIR] [RUNS]   (defaults: build, 15)
# SETTINGS=FILE puts FILE beside the program as its settings file, to time a stored scheme.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-15}
# shellcheck source=programs.sh
source "$root/bench/startup/programs.sh"

work=$(mktemp -d)
trap 'xsession_stop; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
command -v xev >/dev/null || {
    echo "xev is missing (package x11-utils)" >&2
    exit 2
}

# Both run from copies in one folder: the same file system, a cold start for neither.
cp "$program" "$work/duzadiz"
cp "$bare" "$work/bare_window"
if [ -n "${SETTINGS:-}" ]; then
    cp "$SETTINGS" "$work/Duzadiz.ini"
fi
xsession_start "$work" || exit 1

now_us() { echo "${EPOCHREALTIME/./}"; }

# The root window's structure events, one line each as they happen.
# Opened for reading and writing first: opening one end alone would wait for the other.
mkfifo "$work/events"
exec 4<>"$work/events"
xsession_spawn stdbuf -oL xev -root -event substructure >&4 2>/dev/null

# measure NAME: one run; appends "microseconds kilobytes" to $work/NAME.runs.
measure() {
    local name=$1 start shown pid hwm line
    while read -r -t 0.05 -u 4 line; do :; done
    start=$(now_us)
    "${xsession_env[@]}" "$work/$name" >>"$work/$name.log" 2>&1 &
    pid=$!
    xsession_pids+=("$pid")
    shown=
    while read -r -t 20 -u 4 line; do
        if [[ $line == MapNotify* ]]; then
            shown=$(now_us)
            break
        fi
    done
    [ -n "$shown" ] || {
        echo "$name: no window after 20 s" >&2
        exit 1
    }
    sleep 0.5
    xsession_alive "$pid" || {
        echo "$name ended by itself" >&2
        exit 1
    }
    hwm=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
    [ -n "$hwm" ] || {
        echo "$name: no peak memory figure" >&2
        exit 1
    }
    xsession_end "$pid"
    echo "$((shown - start)) $hwm" >>"$work/$name.runs"
    sleep 0.2
}

# Two runs of each first, not counted: the page cache and the X server warm up.
for ((i = 0; i < runs + 2; i++)); do
    measure bare_window
    measure duzadiz
    if ((i == 1)); then
        : >"$work/bare_window.runs"
        : >"$work/duzadiz.runs"
    fi
done

# stats FILE COLUMN DIVISOR: "median min max" of one column.
stats() {
    cut -d' ' -f"$2" "$1" | sort -n | awk -v d="$3" '
        { v[NR] = $1 / d }
        END {
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%.1f %.1f %.1f\n", m, v[1], v[NR]
        }'
}

read -r bt_med bt_min bt_max < <(stats "$work/bare_window.runs" 1 1000)
read -r dt_med dt_min dt_max < <(stats "$work/duzadiz.runs" 1 1000)
read -r bm_med bm_min bm_max < <(stats "$work/bare_window.runs" 2 1024)
read -r dm_med dm_min dm_max < <(stats "$work/duzadiz.runs" 2 1024)

printf '%d runs each, median (min .. max)\n' "$runs"
printf '%-12s  start-up %7.1f ms (%.1f .. %.1f)   peak memory %6.1f MiB (%.1f .. %.1f)\n' \
    bare_window "$bt_med" "$bt_min" "$bt_max" "$bm_med" "$bm_min" "$bm_max" \
    duzadiz "$dt_med" "$dt_min" "$dt_max" "$dm_med" "$dm_min" "$dm_max"

verdict=0
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
check() {
    local what=$1 r=$2
    if awk -v r="$r" 'BEGIN { exit !(r <= 1.25) }'; then
        echo "$what: ${r}x the bare window (target at most 1.25x): met"
    else
        echo "$what: ${r}x the bare window (target at most 1.25x): MISSED"
        verdict=1
    fi
}
check "start-up time" "$(ratio "$dt_med" "$bt_med")"
check "peak memory" "$(ratio "$dm_med" "$bm_med")"
exit "$verdict"

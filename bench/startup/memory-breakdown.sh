#!/usr/bin/env bash
# Where the program's resident memory goes beyond the bare window's: both are started on a
# private X display with a window manager, as startup.sh starts them, and once each has
# been on the screen for a second, the resident size of every mapping (heap, each library,
# each font file) is compared. Prints the mappings that differ by at least MIN_KB (default
# 40), the largest difference first, then the totals: the difference, the bare window's and
# the program's kilobytes.
#
# Usage: bench/startup/memory-breakdown.sh [BUILD_DIR]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
min_kb=${MIN_KB:-40}
# shellcheck source=programs.sh
source "$root/bench/startup/programs.sh"

work=$(mktemp -d)
trap 'xsession_stop; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
cp "$program" "$bare" "$work/"
xsession_start "$work" || exit 1

# resident NAME: the program's resident kilobytes per mapping, "kB name" lines.
resident() {
    local name=$1 pid
    "${xsession_env[@]}" "$work/$name" >/dev/null 2>&1 &
    pid=$!
    xsession_pids+=("$pid")
    wait_until 20 xsession_window_of "$pid" '.*' || {
        echo "$name: no window after 20 s" >&2
        exit 1
    }
    sleep 1
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anonymous]" }
         /^Rss:/ { kb[name] += $2 }
         END { for (n in kb) print kb[n], n }' "/proc/$pid/smaps" >"$work/$name.rss"
    xsession_end "$pid"
}

resident bare_window
resident duzadiz

awk -v min="$min_kb" -v totals="$work/totals" '
    FNR == NR { bare[$2] = $1; next }
    { ours[$2] = $1 }
    END {
        for (n in bare) if (!(n in ours)) ours[n] = 0
        for (n in ours) {
            b = (n in bare) ? bare[n] : 0
            tb += b; to += ours[n]
            if (ours[n] - b >= min || b - ours[n] >= min)
                printf "%+8d kB %8d %8d  %s\n", ours[n] - b, b, ours[n], n
        }
        printf "%+8d kB %8d %8d  total\n", to - tb, tb, to > totals
    }' "$work/bare_window.rss" "$work/duzadiz.rss" | sort -g -r
cat "$work/totals"

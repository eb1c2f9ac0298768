# shellcheck shell=bash
# The two programs the start-up scripts compare, and the private X session they run in.
# Sourced with root and build set; sets program and bare, exits 2 when one is missing.
# shellcheck disable=SC2154 # root and build come from the sourcing script
program="$build/ui/duzadiz"
bare="$build/bench/startup/bare_window"
for f in "$program" "$bare"; do
    [ -x "$f" ] || {
        echo "missing $f: build the targets duzadiz and bare_window first" >&2
        exit 2
    }
done

# shellcheck source=../../tests/e2e/xsession.sh disable=SC2154
source "$root/tests/e2e/xsession.sh"

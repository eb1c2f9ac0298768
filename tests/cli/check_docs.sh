#!/usr/bin/env bash
# The man page and the bash completion of duzadiz-cli against the program's own --help.
# Usage: check_docs.sh lint|manpage|completion PROGRAM MANPAGE COMPLETION
# Exit 77 (skipped) where groff is not installed.
set -euo pipefail
mode=$1 program=$2 manpage=$3 completion=$4
export LC_ALL=C.UTF-8

# Option names in the option column of --help: "  -l, --length N   text" gives -l and --length.
help_options() {
    "$program" --help | grep -E '^ +-' | sed -E 's/^ +//; s/  .*//' | tr ',' '\n' |
        awk '{ print $1 }' | sort -u
}

# Option names in the tags of the OPTIONS section.
manpage_options() {
    sed -n '/^\.SH ПАРАМЕТРЫ/,/^\.SH /p' "$manpage" | sed 's/\\-/-/g' |
        awk 'tag { print } { tag = ($1 == ".TP") }' |
        grep -oE '(^|[ "])(--?[a-z][a-z-]*|--)([ ",]|$)' | grep -oE -- '-[a-z-]*|--' | sort -u
}

# What the completion offers for the words of a command line; the last word is the one
# being completed.
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
             _duzadiz_cli; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@" | sort -u
}

same() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" != "$actual" ]; then
        echo "$what differ:"
        diff <(echo "$expected") <(echo "$actual") || true
        exit 1
    fi
}

case $mode in
lint)
    command -v groff >/dev/null || exit 77
    out=$(groff -k -Tutf8 -man -ww -z "$manpage" 2>&1)
    [ -z "$out" ] || { echo "$out"; exit 1; }
    ;;
manpage)
    same "options of --help (<) and of the man page (>)" "$(help_options)" "$(manpage_options)"
    ;;
completion)
    help=$(help_options)
    [ "$(echo "$help" | wc -l)" -ge 8 ] || { echo "too few options read from --help: $help"; exit 1; }
    same "options of --help (<) and of the completion (>)" "$help" \
        "$(complete_words duzadiz-cli -)"
    # words typed so far | what the completion must offer
    while IFS='|' read -r words expected; do
        read -ra argv <<<"$words"
        [[ $words == *' ' ]] && argv+=("")
        same "completions of '$words'" "$(printf '%s\n' $expected | sort -u)" \
            "$(complete_words "${argv[@]}")"
    done <<'CASES'
duzadiz-cli --no|--no-only-domain --no-cut-dirs
duzadiz-cli --he|--help
duzadiz-cli -a |0 1 2 3
duzadiz-cli --alphabet 2|2
duzadiz-cli -l |
duzadiz-cli -l 16 --ver|--version
duzadiz-cli -- -|
duzadiz-cli site.example --le|--length
CASES
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac

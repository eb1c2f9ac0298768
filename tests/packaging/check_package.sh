#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack, checked by Debian's validators,
# unpacked into a scratch root and run from there.
# Usage: check_package.sh build|lintian|desktop|appstream|contents|run BUILD_DIR WORK_DIR SOURCE_DIR
# "build" makes WORK_DIR/duzadiz_*.deb and unpacks it into WORK_DIR/root; the others check
# that. Exit 77 (skipped) where a tool is not installed.
set -euo pipefail
mode=$1 build=$2 work=$3 source=$4
root=$work/root
export LC_ALL=C.UTF-8

need() { command -v "$1" >/dev/null || { echo "$1 is not installed"; exit 77; }; }
fail() { echo "$*"; exit 1; }
# A validator's hints and infos are shown; anything worse fails.
validate() {
    local out status=0
    out=$("$@" 2>&1) || status=$?
    [ -z "$out" ] || echo "$out"
    [ "$status" -eq 0 ] || exit 1
    ! grep -qE '(^|: )(error|warning):' <<<"$out" || exit 1
}

case $mode in
build)
    need dpkg-shlibdeps
    rm -rf "$work"
    mkdir -p "$work"
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; exit 1; }
    debs=("$work"/duzadiz_*_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one duzadiz_<version>_<arch>.deb in $work"
    dpkg-deb -x "${debs[0]}" "$root"
    ;;
lintian)
    need lintian
    status=0
    out=$(lintian --fail-on error,warning "$work"/duzadiz_*.deb 2>&1) || status=$?
    # Run as root, lintian says so first; that is no finding.
    out=$(grep -v 'running with root privileges' <<<"$out" || true)
    [ -z "$out" ] || echo "$out"
    [ "$status" -eq 0 ] || exit 1
    ;;
desktop)
    need desktop-file-validate
    validate desktop-file-validate "$root"/usr/share/applications/*.desktop
    ;;
appstream)
    need appstreamcli
    validate appstreamcli validate --no-net --no-color "$root"/usr/share/metainfo/*.metainfo.xml
    ;;
contents)
    for path in usr/bin/duzadiz usr/bin/duzadiz-cli usr/share/applications/duzadiz.desktop \
        usr/share/icons/hicolor/scalable/apps/duzadiz.svg usr/share/man/man1/duzadiz.1.gz \
        usr/share/man/man1/duzadiz-cli.1.gz usr/share/bash-completion/completions/duzadiz-cli \
        usr/share/doc/duzadiz/copyright usr/share/doc/duzadiz/changelog.gz; do
        [ -f "$root/$path" ] || fail "the package has no /$path"
    done
    metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
    [ ${#metainfo[@]} -eq 1 ] || fail "expected one metainfo file, found ${#metainfo[@]}"
    id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "${metainfo[0]}")
    [ "$(basename "${metainfo[0]}")" = "$id.metainfo.xml" ] ||
        fail "the metainfo file is not named by its id $id"
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "${metainfo[0]}")
    [ -f "$root/usr/share/applications/$launchable" ] || fail "launchable $launchable is not in the package"
    # The bundled font's licence travels with it, in full.
    font_licence=$source/ui/fonts/OFL-1.1.txt
    if [ -f "$font_licence" ]; then
        copyright=$root/usr/share/doc/duzadiz/copyright
        grep -q '^License: OFL-1.1$' "$copyright" || fail "no OFL-1.1 paragraph in the copyright file"
        while IFS= read -r line; do
            [ -z "$line" ] && continue
            grep -qF -- "$line" "$copyright" || fail "licence line missing: $line"
        done < <(tr -d '\r' <"$font_licence" | sed 's/[[:space:]]*$//')
    fi
    ;;
run)
    # Defaults from a settings file must not matter: the options are given, and the home is empty.
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
    mkdir -p "$HOME"
    answer=$(printf 'secret\n' | "$root/usr/bin/duzadiz-cli" -l 12 -a 3 example.com)
    [ "$answer" = "1ЯьЗ,ЯXЫНX1Я" ] || fail "the installed duzadiz-cli gave '$answer'"
    version=$("$root/usr/bin/duzadiz-cli" --version)
    [ "$version" = "duzadiz-cli $(dpkg-deb -f "$work"/duzadiz_*.deb Version)" ] ||
        fail "the installed duzadiz-cli says '$version'"
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac

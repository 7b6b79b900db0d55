#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package of a configured and built folder (default
# build/release): makes it with CPack, validates its desktop entry and
# metadata, installs it with apt-get, starts the installed program (offscreen
# and, when Xvfb is there, on a virtual X display) and removes it again.
# Needs root (or sudo) for apt-get; refuses to run when orlo-sudoku is
# installed already, so that a player's own installation is never removed.
#   scripts/check-package.sh [build-dir]
set -euo pipefail
build=$(realpath "${1:-build/release}")
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
fail() { echo "check-package: $*" >&2; exit 1; }

if dpkg-query -W -f='${Status}' orlo-sudoku 2>/dev/null | grep -q 'install ok installed'; then
    fail "orlo-sudoku is installed already; remove it first"
fi
[ -x "$build/app/orlo-sudoku" ] || fail "no built program in $build"

work=$(mktemp -d)
installed=0
cleanup() {
    if [ "$installed" = 1 ]; then
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq orlo-sudoku >/dev/null
    fi
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

echo "== package"
(cd "$build" && rm -f orlo-sudoku_*.deb && cpack -G DEB >"$work/cpack.log") ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build"/orlo-sudoku_*.deb)
cp "$deb" "$work/"
deb="$work/$(basename "$deb")"
dpkg-deb -f "$deb" Package Version Section Maintainer Depends Recommends
for field in Maintainer Section Depends Description; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "field $field is empty"
done
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no Qt dependency"
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/orlo-sudoku ./usr/share/applications/orlo-sudoku.desktop \
    ./usr/share/icons/hicolor/48x48/apps/orlo-sudoku.png \
    ./usr/share/icons/hicolor/scalable/apps/orlo-sudoku.svg \
    ./usr/share/doc/orlo-sudoku/sudoku-help.html ./usr/share/man/man6/orlo-sudoku.6.gz; do
    grep -q " $path\$" <<<"$contents" || fail "$path is not in the package"
done
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$work/unpacked/usr/share/applications/orlo-sudoku.desktop"
    echo "desktop entry: valid"
else
    echo "desktop entry: not validated (desktop-file-utils is not installed)"
fi

echo "== install"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install failed"; }
installed=1

# start EXE PLATFORM FOLDER: one start that closes the window once it is shown.
start() {
    local status=0
    (cd "$3" && QT_QPA_PLATFORM=$2 ORLO_SUDOKU_EXIT_AFTER_SHOW=1 XDG_RUNTIME_DIR=$work \
        timeout 30 "$1" 2>"$3.log") || status=$?
    [ "$status" = 0 ] || { cat "$3.log"; fail "$1 on $2 ended with status $status"; }
}
chmod 700 "$work"

echo "== start"
# A first start writes nothing; with the keeping options on, the close writes
# the same file as the program in the build folder does.
for exe in /usr/bin/orlo-sudoku "$build/app/orlo-sudoku"; do
    name=$(basename "$(dirname "$exe")")
    mkdir "$work/first-$name" "$work/kept-$name"
    start "$exe" offscreen "$work/first-$name"
    [ ! -e "$work/first-$name/settings.ini" ] || fail "$exe wrote settings.ini at a plain first start"
    printf '[settings]\r\nsavedifftren=1\r\nsavesize=1\r\nsavepos=1\r\n[global]\r\ndifficult=3\r\ntrening=1\r\n' \
        >"$work/kept-$name/settings.ini"
    start "$exe" offscreen "$work/kept-$name"
done
cmp "$work/kept-bin/settings.ini" "$work/kept-app/settings.ini" ||
    fail "the installed program wrote another settings.ini than the built one"
grep -q '^difficult=3' "$work/kept-bin/settings.ini" || fail "settings.ini lost the difficulty"
echo "offscreen: starts; settings.ini as from the built program"

if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    mkdir "$work/xcb"
    DISPLAY=":$(head -1 "$work/display")" start /usr/bin/orlo-sudoku xcb "$work/xcb"
    echo "xcb on Xvfb: starts"
fi

echo "== remove"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq orlo-sudoku >/dev/null
installed=0
[ ! -e /usr/bin/orlo-sudoku ] || fail "/usr/bin/orlo-sudoku is still there after removal"
echo "check-package: all checks passed"

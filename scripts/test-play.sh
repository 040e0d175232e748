#!/usr/bin/env bash
# The README's play command as a new player runs it: in a fresh root of SUITE
# (scripts/debian-root.sh), a new user with sudo runs it in a fresh clone of the committed HEAD,
# having nothing but git and sudo, until the game's window shows on an Xvfb of this machine
# (tests/play/new-player.sh); then COMMAND, if given, as root in the same root. Prints the time
# from the play command's start to its window.
#
# Usage: scripts/test-play.sh [--as-root] SUITE [COMMAND...]. --as-root: root plays instead, as
# on a system without sudo. Needs root: run by anyone else, the script asks sudo for the root.
set -euo pipefail
cd "$(dirname "$0")/.."
player_options=()
[ "${1:-}" != --as-root ] || { player_options=(--as-root); shift; }
[ $# -ge 1 ] || { echo "usage: $0 [--as-root] SUITE [COMMAND...]" >&2; exit 2; }
suite=$1
shift
bash scripts/install-deps.sh
as_root=()
if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null \
        || { echo "test-play: the fresh Debian root needs root, and sudo is not installed" >&2; exit 1; }
    as_root=(sudo)
fi

shared=$(mktemp -d)
xvfb=
watcher=
cleanup() {
    [ -z "$watcher" ] || kill "$watcher" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$shared"
}
trap cleanup EXIT

# The X server runs here, outside the root: it is a [test] package, which the player has not. The
# root shares this machine's network namespace, and with it the server's abstract socket
# (@/tmp/.X11-unix/XN), which the X library tries first: DISPLAY reaches the server from inside.
# The number is one that no lock file here and no abstract socket of the machine names: another
# root's X server holds its lock in that root's /tmp alone, and a second server on the same
# number would take the clients of the first.
for number in $(seq 20 99); do
    [ -e "/tmp/.X$number-lock" ] || grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix || break
done
display=":$number"
Xvfb "$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 2>"$shared/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
xwininfo -display "$display" -root >/dev/null 2>&1 \
    || { cat "$shared/xvfb.log" >&2; echo "test-play: no Xvfb on $display" >&2; exit 1; }

# Watches the display for the game's window, tells the root once it is there, and ends the X
# server once the program has ended, before COMMAND starts servers of its own.
(
    while ! xwininfo -display "$display" -root -tree 2>/dev/null | grep -q '^ *0x[0-9a-f]* " Wordrop": '; do
        sleep 0.2
    done
    date +%s.%N >"$shared/shown.new"
    mv "$shared/shown.new" "$shared/shown"
    while [ ! -e "$shared/played" ]; do sleep 0.2; done
    kill "$xvfb"
) &
watcher=$!

start=$SECONDS
status=0
"${as_root[@]}" env DEBIAN_ROOT_PACKAGES=sudo bash scripts/debian-root.sh --bind "$shared" "$suite" \
    tests/play/new-player.sh "${player_options[@]}" "$display" "$shared" "$@" || status=$?
if [ -e "$shared/shown" ]; then
    echo "test-play: Debian $suite: the play command showed its window" \
        "$(awk '{ t[NR] = $1 } END { printf "%.1f", t[2] - t[1] }' "$shared/started" "$shared/shown") s" \
        "after it started (the whole run: $((SECONDS - start)) s)"
fi
exit "$status"

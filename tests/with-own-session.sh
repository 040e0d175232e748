#!/usr/bin/env bash
# Runs a command with a home and a session bus of its own, as every test runs: nothing it starts
# writes in the user's home (libdbus, for one, would autolaunch a bus for a process on an X
# display without one and note it in ~/.dbus/session-bus), reads the user's settings, or talks to
# the user's desktop session. No display either: the tests that need one start their own
# (tests/x11/with-xvfb.sh). The bus is a private dbus-daemon (dbus-run-session); where there is
# none, as in a package build, the address names a socket that is not there, so that nothing is
# autolaunched. Its exit status is the command's.
set -euo pipefail
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
export HOME=$workdir/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
export XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$workdir/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER AT_SPI_BUS_ADDRESS
status=0
if command -v dbus-run-session >/dev/null; then
    dbus-run-session -- "$@" || status=$?
else
    DBUS_SESSION_BUS_ADDRESS=unix:path=$workdir/no-bus "$@" || status=$?
fi
exit "$status"

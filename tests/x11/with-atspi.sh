#!/usr/bin/env bash
# Runs a command on an accessibility bus of its own, in a private D-Bus session, with a screen
# reader switched on as one does on starting. Fails, never skips, when the bus cannot start: the
# tests behind it only mean something when assistive technology is really listening.
set -euo pipefail
launcher=/usr/libexec/at-spi-bus-launcher
for needed in dbus-run-session dbus-send "$launcher"; do
    command -v "$needed" >/dev/null || { echo "with-atspi: $needed is not installed" >&2; exit 1; }
done
if [ -z "${WORDROP_ATSPI_SESSION:-}" ]; then
    WORDROP_ATSPI_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

workdir=$(mktemp -d)
# The memory backend: switching the screen reader on must not touch the user's settings.
GSETTINGS_BACKEND=memory "$launcher" --launch-immediately 2>"$workdir/launcher.log" &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true; wait "$launcher_pid" 2>/dev/null || true; rm -rf "$workdir"' EXIT

a11y() # METHOD ARGS...: a call on the launcher's bus object
{
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@" 2>>"$workdir/launcher.log"
}
owned() # NAME: whether NAME is on the session bus, without starting it
{
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do
    owned org.a11y.Bus && break
    kill -0 "$launcher_pid" 2>/dev/null || { echo "with-atspi: the bus launcher died:" >&2; cat "$workdir/launcher.log" >&2; exit 1; }
    sleep 0.1
done
a11y org.a11y.Bus.GetAddress | grep -q 'string "unix:' \
    || { echo "with-atspi: no accessibility bus in 10 s:" >&2; cat "$workdir/launcher.log" >&2; exit 1; }
a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null
a11y org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:ScreenReaderEnabled \
    | grep -q 'boolean true' || { echo "with-atspi: the screen reader could not be switched on" >&2; exit 1; }
"$@"

#!/usr/bin/env bash
# Runs a command under a window manager, Openbox, as a desktop on X11 has one: it reparents the
# windows into its frames, places them and gives them the focus. On the X server of
# with-xvfb.sh: with-xvfb.sh with-window-manager.sh COMMAND...
# Fails, never skips, when the window manager cannot take over the screen, and fails when it is
# gone by the end: the tests behind it only mean something with a window manager running.
set -euo pipefail
command -v openbox >/dev/null || { echo "with-window-manager: openbox is not installed" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "with-window-manager: no X display (run it through with-xvfb.sh)" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)

# EWMH: a running window manager names a window of its own in the root window's
# _NET_SUPPORTING_WM_CHECK, which names itself in the same property. Openbox sets it once it
# holds the screen, redirecting the windows mapped from then on to itself.
check_window() # WINDOW: the window that WINDOW's _NET_SUPPORTING_WM_CHECK names, if any
{
    xprop "$@" _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'
}
running() # the check window of the window manager running, if one is
{
    local own
    own=$(check_window -root)
    [ -n "$own" ] && [ "$(check_window -id "$own")" = "$own" ] && echo "$own"
}
# Another's check window would pass for Openbox's.
[ -z "$(running)" ] || { echo "with-window-manager: a window manager already runs on $DISPLAY" >&2; exit 1; }

workdir=$(mktemp -d)
# Its own configuration, and nothing written to the user's files.
XDG_CONFIG_HOME=$workdir XDG_CACHE_HOME=$workdir XDG_DATA_HOME=$workdir \
    openbox --sm-disable --config-file "$here/openbox-rc.xml" >"$workdir/wm.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; rm -rf "$workdir"' EXIT

check=
for _ in $(seq 100); do
    kill -0 "$wm" 2>/dev/null || { echo "with-window-manager: openbox died:" >&2; cat "$workdir/wm.log" >&2; exit 1; }
    check=$(running) && break
    sleep 0.1
done
[ -n "$check" ] || { echo "with-window-manager: openbox did not take over the screen in 10 s:" >&2; cat "$workdir/wm.log" >&2; exit 1; }

# The tests' support then asks the window manager for the focus (tests/support/xserver.h).
status=0
WORDROP_WINDOW_MANAGER=openbox "$@" || status=$?
if ! kill -0 "$wm" 2>/dev/null; then
    echo "with-window-manager: openbox died during the run:" >&2
    cat "$workdir/wm.log" >&2
    exit 1
fi
# What it said, for the log of a failing test.
[ "$status" = 0 ] || [ ! -s "$workdir/wm.log" ] || { echo "with-window-manager: openbox said:" >&2; cat "$workdir/wm.log" >&2; }
exit "$status"

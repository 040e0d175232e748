#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own. Fails, never skips, when the server
# cannot start: the tests behind it only mean something on a real X server.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "with-xvfb: Xvfb is not installed" >&2; exit 1; }

workdir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$workdir"' EXIT
# 96 dots per inch, so that 15 twips are one pixel. No reset: by default the server resets when
# its last client leaves, and a client connecting meanwhile (a window manager started after a
# look at the root window, a program after its test's probe) is refused now and then.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$workdir/display" \
    2>"$workdir/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "with-xvfb: Xvfb died:" >&2; cat "$workdir/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$workdir/display" ] || { echo "with-xvfb: Xvfb did not start in 10 s" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$workdir/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"

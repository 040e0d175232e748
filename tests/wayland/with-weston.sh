#!/usr/bin/env bash
# Runs a command with a Wayland session of its own: weston on the X server that with-xvfb.sh
# started, through weston's X11 backend, so that xdotool's keys and clicks on that X server reach
# the Wayland clients as a seat's input (headless weston has no seat). The debug protocol is on:
# weston-debug scene-graph tells where each window is. Fails, never skips, when weston cannot
# start.
set -euo pipefail
[ -n "${DISPLAY:-}" ] || { echo "with-weston: needs an X server (run through with-xvfb.sh)" >&2; exit 1; }
command -v weston >/dev/null || { echo "with-weston: weston is not installed" >&2; exit 1; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'kill "$weston" 2>/dev/null || true; wait "$weston" 2>/dev/null || true; rm -rf "$runtime"' EXIT
cat >"$runtime/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
# No zoom as a window maps: weston 14 drops a click that comes while it runs.
animation=none
startup-animation=none
# A closed window gone at once, not fading over the one below.
close-animation=none
[input-method]
path=
INI
export XDG_RUNTIME_DIR=$runtime
# The output fills the X screen: the window at twice its size fits on it. WESTON_SCALE scales the
# output as a desktop's setting does: its size stays the same in the compositor's own pixels.
weston --config="$runtime/weston.ini" --debug --backend=x11-backend.so --use-pixman \
    --socket=wayland-test --width=1280 --height=1024 --scale="${WESTON_SCALE:-1}" \
    >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
    [ -S "$runtime/wayland-test" ] && break
    kill -0 "$weston" 2>/dev/null || { echo "with-weston: weston died:" >&2; cat "$runtime/weston.log" >&2; exit 1; }
    sleep 0.1
done
[ -S "$runtime/wayland-test" ] || { echo "with-weston: weston did not start in 10 s" >&2; exit 1; }
export WAYLAND_DISPLAY=wayland-test
# The test itself draws nothing: the program it starts is the Wayland client.
export QT_QPA_PLATFORM=offscreen
"$@"

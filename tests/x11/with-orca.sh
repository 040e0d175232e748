#!/usr/bin/env bash
# Runs a command while the screen reader Orca listens, speaking through speech-dispatcher and
# espeak-ng into a null sound device, with its debug log in the file named by ORCA_DEBUG_FILE,
# whose "SPEECH OUTPUT" lines are what it says. On the X server and accessibility bus of
# with-xvfb.sh and with-atspi.sh: with-xvfb.sh with-atspi.sh with-orca.sh COMMAND...
# Orca and speech-dispatcher get a home, settings and a socket of their own, and are stopped by
# their own process ids alone: another user's or another test's Orca goes on. Fails, never
# skips, when either cannot start.
set -euo pipefail
for needed in orca speech-dispatcher; do
    command -v "$needed" >/dev/null || { echo "with-orca: $needed is not installed" >&2; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "with-orca: no X display (run it through with-xvfb.sh)" >&2; exit 1; }
[ -n "${WORDROP_ATSPI_SESSION:-}" ] || { echo "with-orca: no accessibility bus (run it through with-atspi.sh)" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
workdir=$(mktemp -d)
orca=
speechd=
logger=
stop() # PID [SIGNAL]: ends it, by SIGTERM unless told otherwise, and waits for it
{
    [ -n "$1" ] || return 0
    kill -"${2:-TERM}" "$1" 2>/dev/null || return 0
    for _ in $(seq 30); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
# Orca sleeps through SIGTERM while it is idle, and so does its namespace's first process.
# Quietly: bash would report each one it reaps as killed.
trap '{ stop "$orca" KILL; stop "$speechd"; stop "$logger"; } 2>/dev/null; rm -rf "$workdir"' EXIT

# A home of their own: Orca's preferences, speech-dispatcher's socket and logs, no user's files.
export HOME=$workdir/home XDG_CONFIG_HOME=$workdir/home/.config XDG_DATA_HOME=$workdir/home/.local/share
export XDG_CACHE_HOME=$workdir/home/.cache XDG_RUNTIME_DIR=$workdir/run GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$workdir/speechd/modules" "$workdir/logs"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Without a sound card, speech-dispatcher waits for one and Orca hangs after its first words:
# ALSA's null device takes the sound and throws it away.
cat >"$workdir/speechd/speechd.conf" <<EOF
LogLevel 3
LogDir "$workdir/logs"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en"
EOF
: >"$workdir/speechd/modules/espeak-ng.conf"
socket=$workdir/run/speechd.sock
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$socket" --config-dir "$workdir/speechd" --log-dir "$workdir/logs" \
    >"$workdir/speechd.log" 2>&1 &
speechd=$!
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    kill -0 "$speechd" 2>/dev/null || { echo "with-orca: speech-dispatcher died:" >&2; cat "$workdir/speechd.log" >&2; exit 1; }
    sleep 0.1
done
[ -S "$socket" ] || { echo "with-orca: speech-dispatcher did not start in 10 s" >&2; exit 1; }
export SPEECHD_ADDRESS=unix_socket:$socket

# Orca writes its debug log in blocks of several kilobytes: into a terminal it writes it a line at
# a time, which line-log.py copies to the file the command reads.
export ORCA_DEBUG_FILE=$workdir/orca-debug.log
: >"$ORCA_DEBUG_FILE"
python3 "$here/line-log.py" "$ORCA_DEBUG_FILE" >"$workdir/terminal" &
logger=$!
for _ in $(seq 100); do
    [ -s "$workdir/terminal" ] && break
    sleep 0.1
done
terminal=$(head -n1 "$workdir/terminal")
[ -c "$terminal" ] || { echo "with-orca: no terminal for the debug log" >&2; exit 1; }
# Orca will not start while another Orca of the same user runs anywhere on the machine, a
# player's own among them: it runs in a process namespace of its own, where it sees none, and
# dies with the namespace's first process, which is stopped by its id. Where no namespace can be
# made (in a chroot, whose root is no mount point), it runs as it is, and says so if it meets
# another Orca.
own_pids=(unshare --pid --fork --mount-proc --kill-child)
[ "$(id -u)" = 0 ] || own_pids+=(--user --map-current-user)
"${own_pids[@]}" true 2>/dev/null || own_pids=()
"${own_pids[@]}" orca --user-prefs "$XDG_DATA_HOME/orca" --debug-file="$terminal" \
    >"$workdir/orca.log" 2>&1 &
orca=$!
# Ready once it has said its first words: it then hears the bus.
for _ in $(seq 300); do
    grep -q 'SPEECH OUTPUT' "$ORCA_DEBUG_FILE" 2>/dev/null && break
    if ! kill -0 "$orca" 2>/dev/null; then
        echo "with-orca: orca died:" >&2
        cat "$workdir/orca.log" >&2
        [ ${#own_pids[@]} -gt 0 ] || ! pgrep -u "$(id -u)" -x orca >/dev/null \
            || echo "with-orca: another Orca of this user runs: stop it, or run the test where a process namespace can be made" >&2
        exit 1
    fi
    sleep 0.1
done
grep -q 'SPEECH OUTPUT' "$ORCA_DEBUG_FILE" 2>/dev/null \
    || { echo "with-orca: orca said nothing in 30 s:" >&2; cat "$workdir/orca.log" >&2; exit 1; }

status=0
"$@" || status=$?
if ! kill -0 "$orca" 2>/dev/null; then
    echo "with-orca: orca died during the run:" >&2
    cat "$workdir/orca.log" >&2
    exit 1
fi
[ "$status" = 0 ] || { echo "with-orca: orca said:" >&2; tail -n 40 "$workdir/orca.log" >&2; }
exit "$status"

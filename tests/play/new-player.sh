#!/usr/bin/env bash
# In a fresh Debian root (scripts/debian-root.sh), as root: a new user with sudo clones the
# checkout and runs the README's play command, on the X display DISPLAY of the machine outside
# (scripts/test-play.sh), until that machine sees the game's window; then nothing of packages.txt's
# [test] section may be installed. Then COMMAND, if given, runs as root in the same root.
#
# Usage: tests/play/new-player.sh [--as-root] DISPLAY DIR [COMMAND...], from the checkout's top
# directory. --as-root: root plays instead, in its own fresh clone, as on a system without sudo.
# DIR is shared with the outside: this script writes "started" (the time the play command starts)
# and "played" (the program ended again) there, the outside writes "shown" (it saw the window).
set -euo pipefail
player=player
[ "${1:-}" != --as-root ] || { player=root; shift; }
display=$1
shared=$2
shift 2
fail() { echo "new-player: $*" >&2; exit 1; }

if [ "$player" = root ]; then
    home=/root
else
    useradd --create-home --shell /bin/bash "$player"
    echo "$player ALL=(ALL) NOPASSWD: ALL" >"/etc/sudoers.d/$player"
    chmod 440 "/etc/sudoers.d/$player"
    home=/home/$player
fi
git -c init.defaultBranch=main clone -q /src/main "$home/wordrop"
chown -R "$player:" "$home/wordrop"

installed() { dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ { print $2 }' | sort; }
installed >"$shared/before"

echo "== [${SECONDS}s] As $player, in a fresh clone: bash scripts/play.sh"
date +%s.%N >"$shared/started"
# A process group of its own, so that the program ends with everything the command started.
setsid runuser -u "$player" -- env -i HOME="$home" USER="$player" LOGNAME="$player" LANG=C.UTF-8 \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games DISPLAY="$display" \
    bash -c 'cd ~/wordrop && exec bash scripts/play.sh' </dev/null >"$shared/play.log" 2>&1 &
play=$!
while [ ! -e "$shared/shown" ]; do
    if ! kill -0 "$play" 2>/dev/null; then
        status=0
        wait "$play" || status=$?
        tail -n 40 "$shared/play.log"
        fail "the play command ended (exit status $status) before its window was shown"
    fi
    sleep 0.2
done
kill -0 "$play" 2>/dev/null || { tail -n 40 "$shared/play.log"; fail "the program ended at once"; }
kill -TERM -- "-$play"
wait "$play" || true
touch "$shared/played"
echo "== [${SECONDS}s] The window was shown; what the play command installed"
grep -E '^(Installing|Need to get|After this operation)' "$shared/play.log" | cut -c1-200 || true

# Nothing from [test]: the play command needs none of it (a fresh root has some, apt's keyring).
# A release's part of it ([test:trixie]) is of [test] too.
mapfile -t test_packages < <(awk '
    /^\[[a-z]+(:[a-z]+)?\][[:space:]]*$/ { s = $1; sub(/:[a-z]+\]/, "]", s); next }
    /^[[:space:]]*(#|$)/ { next } s == "[test]" { print $1 }' packages.txt | sort)
installed | comm -13 "$shared/before" - >"$shared/added"
echo "$(wc -l <"$shared/added") packages added"
added_test=$(printf '%s\n' "${test_packages[@]}" | comm -12 - "$shared/added" | tr '\n' ' ')
[ -z "$added_test" ] || fail "the play command installed packages of [test]: $added_test"
echo "new-player: the window shown, none of the ${#test_packages[@]} packages of [test] installed"

[ $# = 0 ] || { echo "== [${SECONDS}s] $*"; exec "$@"; }

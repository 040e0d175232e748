#!/usr/bin/env bash
# The program reads and writes no file of its own and opens no network connection. It is
# installed into a scratch prefix, started under strace with an empty home and an empty working
# directory, played with a few real keys (a guess, About, New Game) and ended with Ctrl+X; then
# every file and network call of every thread is checked.
#
# Usage: no-io.sh BUILD_DIR, on an X server (tests/x11/with-xvfb.sh). Needs strace, xdotool and
# dbus-run-session.
#
# What the toolkit may touch, and why:
# - sockets: AF_UNIX only, to the X server and to the session bus (Qt asks it whether a screen
#   reader is running). Any AF_INET or AF_INET6 fails the test.
# - created or written: nothing, except that Qt makes sure $XDG_RUNTIME_DIR exists (a mkdir that
#   finds it there).
# - read from the home directory: Qt's logging rules (.config/QtProject), X's authority,
#   resources, compose table and cursor theme (.Xauthority, .Xdefaults*, .XCompose,
#   .config/XCompose, .icons, .local/share/icons), fontconfig's configuration, fonts and caches
#   (.config/fontconfig, .fonts*, .fontconfig, .cache/fontconfig, .local/share/fonts).
# - read from the working directory: only ":/non-existent", the name Qt hands fontconfig to make
#   the set that the bundled Comic Neue joins; it is never a file.
#   Asking for the working directory's name (getcwd, as fontconfig does while it parses its
#   configuration) reads nothing and is allowed.
# - no other program is started, and no path that names the game except the program itself.
set -euo pipefail
build=$(cd "$1" && pwd)
cmake=${CMAKE:-cmake}
for tool in strace xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "no-io: $tool is not installed" >&2; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "no-io: needs an X server" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/cwd" "$work/runtime" "$work/trace"
chmod 700 "$work/runtime"
"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
binary=$work/prefix/bin/wordrop

# One session as a desktop gives it: a home, a runtime directory and a session bus of its own.
# On a failure it tells the step it was at and what the display showed then.
play() {
    set -euo pipefail
    export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
    unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XAUTHORITY
    # LeakSanitizer cannot work under ptrace; the other tests of a sanitized build check leaks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    cd "$work/cwd"
    timeout 120 strace -ff -qq -s 4096 -o "$work/trace/t" -e trace=%file,%network "$binary" \
        2>"$work/stderr" &
    local game=$! step=start
    trap 'failed "$step"' ERR
    failed() {
        trap - ERR
        echo "no-io: failed at: $1" >&2
        echo "no-io: the focus: $(xdotool getwindowfocus getwindowname 2>&1)" >&2
        echo "no-io: windows shown:" >&2
        for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
            echo "    $window \"$(xdotool getwindowname "$window" 2>&1)\"" >&2
        done
        echo "no-io: the program's output:" >&2
        sed 's/^/    /' "$work/stderr" >&2
        kill "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
        exit 1
    }
    local id about
    step="the window shown"
    id=$(timeout 60 xdotool search --sync --onlyvisible --name '^ Wordrop$' | head -n1)
    step="the window focused"
    xdotool windowfocus --sync "$id"
    step="a guess and Ctrl+A"
    xdotool key e Return z Return ctrl+a
    # A box is shown before it has the focus: keys sent then go to the window it blocks, which
    # drops them. And keys the window is given before the program has closed the box are lost
    # too. So the box is focused, and gone, before the window is focused and given keys again.
    step="About shown"
    about=$(timeout 30 xdotool search --sync --onlyvisible --name '^About Wordrop$' | head -n1)
    step="About focused"
    xdotool windowfocus --sync "$about"
    step="About closed by Return"
    xdotool key Return
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name '^About Wordrop$' >/dev/null || break
        sleep 0.1
    done
    if xdotool search --onlyvisible --name '^About Wordrop$' >/dev/null; then failed "$step"; fi
    step="the window focused again"
    xdotool windowfocus --sync "$id"
    step="Ctrl+N, a guess and Ctrl+X"
    xdotool key ctrl+n q Return ctrl+x
    step="the program ended by Ctrl+X"
    for _ in $(seq 300); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then failed "$step"; fi
    wait "$game"
}
export -f play
export work binary
dbus-run-session -- bash -c play

trace=$work/all
cat "$work"/trace/t.* >"$trace"
failed=0
report() { # title, lines
    [ -z "$2" ] && return
    echo "no-io: $1:" >&2
    echo "$2" | sed 's/^/    /' >&2
    failed=1
}

grep -q 'connect(.*sa_family=AF_UNIX, sun_path=@\?"/tmp/.X11-unix/X' "$trace" \
    || report "no connection to the X server in the trace: it shows nothing" "$(head -n5 "$trace")"
[ "$(grep -cE '^execve\(' "$trace")" = 1 ] \
    || report "programs started besides the game" "$(grep -E '^execve\(' "$trace")"
report "network" "$(grep -E '^socket\(' "$trace" | grep -vE '^socket\(AF_(UNIX|LOCAL),' || true)"
report "network" "$(grep -E 'AF_INET' "$trace" || true)"

file_writes='^(open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)'
other_writes='^(creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink'
other_writes+='|symlinkat|truncate|chmod|fchmodat|chown|fchownat|lchown|utimensat|mknod|mknodat)\('
report "files written or created" "$(grep -E "$file_writes|$other_writes" "$trace" \
    | grep -vF "mkdir(\"$work/runtime\", 0700) = -1 EEXIST" || true)"

# The calls that name a file or directory. getcwd only tells the working directory's name and
# reads nothing (fontconfig asks for it while it parses its configuration), so it is left out.
paths=$work/paths
grep -vE '^getcwd\(' "$trace" >"$paths" || true

home_allowed='\.config/QtProject["/]|\.Xauthority"|\.Xdefaults|\.XCompose"|\.config/XCompose"'
home_allowed+='|\.icons["/]|\.local/share/icons["/]|\.config/fontconfig["/]|\.fonts'
home_allowed+='|\.fontconfig["/]|\.cache/fontconfig["/]|\.local/share/fonts["/]'
report "read from the home directory" "$(grep -F "\"$work/home/" "$paths" \
    | grep -vE "\"$work/home/($home_allowed)" || true)"
report "read from the working directory" "$( (grep -F "\"$work/cwd" "$paths" || true;
    grep -E '(^[a-z0-9_]+\(|AT_FDCWD, )"[^/"]' "$paths" | grep -v '":/non-existent"' || true))"
report "files of the game's own" "$(sed "s|\"$binary\"||g" "$trace" | grep -i wordrop || true)"

[ "$failed" = 0 ] && echo "no-io: $(wc -l <"$trace") calls checked: no file of its own, no network"
exit "$failed"

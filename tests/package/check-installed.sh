#!/usr/bin/env bash
# In a fresh Debian root (scripts/debian-root.sh), as root: installs the game's .deb with apt as a
# user would, checks what the desktop gets (the Games menu entry, the software centre's metadata,
# the theme icons), starts the installed program on Xvfb and finds its window and icon there, then
# purges it and checks that nothing of the game is left behind.
#
# Usage: tests/package/check-installed.sh DEB, from the checkout's top directory.
set -euo pipefail
deb=$(realpath "$1")
app_id=io.github.wordrop.Wordrop
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-installed: $*" >&2; exit 1; }
step() { echo "== [${SECONDS}s] $*"; }
# Everything of the game's on the machine, outside this checkout and the scratch directories.
ours() { find / -xdev \( -path /src -o -path /tmp -o -path /proc \) -prune -o -iname '*wordrop*' -print | sort; }

step "What apt installs with the package on a machine with nothing else"
apt-get update -q >/dev/null
apt-get install -s "$deb" >"$work/simulated" 2>&1 || { cat "$work/simulated"; fail "apt cannot install it"; }
sed -n 's/^Inst \([^ ]*\) .*/\1/p' "$work/simulated" | sort >"$work/pulled"
echo "$(wc -l <"$work/pulled") packages"
# Nothing a player does not need: no compiler, no build system, no headers.
if grep -E -x '(cmake|ninja-build|make|g\+\+.*|gcc.*|clang.*|debhelper|.*-dev|qt6-base-dev-tools)' \
    "$work/pulled"; then
    fail "installing the package pulls in the build tools above"
fi
apt-get install --assume-no "$deb" 2>&1 | grep -E '^ *(Need to get|After this operation|Download size|Space needed)' || true

step "The checking tools, installed before the package so that they are not counted as its"
apt-get install -y -q --no-install-recommends xvfb xauth x11-utils desktop-file-utils appstream \
    >"$work/tools.log" 2>&1 || { cat "$work/tools.log"; fail "cannot install the checking tools"; }
dpkg-query -W -f '${Package}\n' | sort >"$work/packages-before"
apt-mark showmanual | sort >"$work/manual-before"
ours >"$work/ours-before"

step "apt install $(basename "$deb")"
apt-get install -y -q "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt install failed"; }
dpkg-query -L wordrop | while read -r path; do [ -d "$path" ] || echo "$path"; done >"$work/files"
# Only the game is the user's choice; all it pulled in goes again with autoremove.
[ "$(apt-mark showmanual | sort | comm -13 "$work/manual-before" -)" = wordrop ] \
    || fail "apt marks more than wordrop as installed by hand"

step "The desktop entry and the metainfo, as installed"
entry=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has hints: $out"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate failed"
grep -qx 'Categories=Game;.*' "$entry" || fail "not in the Games menu: $(grep Categories "$entry")"
# A desktop session's PATH, not root's, which leaves out /usr/games.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
program=$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v "$exec_name") \
    || fail "Exec=$exec_name is on no user's PATH"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 32; do
    png=/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$png" ] || fail "no theme icon $png"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] \
        || fail "$png is not $size by $size"
done

step "The program uses the system's Comic Neue, and carries no copy of its own"
if grep -a -q 'Comic Neue' "$program"; then fail "$program has a font built in"; fi
if grep -E -i '\.(otf|ttf)$' "$work/files"; then fail "the package ships the font files above"; fi

step "$program starts on Xvfb, with its window and the window's icon"
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime tests/x11/with-xvfb.sh bash -c '
    set -euo pipefail
    "$1" 2>"$2/stderr" &
    pid=$!
    for _ in $(seq 200); do
        window=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \" Wordrop\": .*/\1/p" | head -n1)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || { cat "$2/stderr" >&2; echo "the program ended" >&2; exit 1; }
        sleep 0.1
    done
    [ -n "$window" ] || { cat "$2/stderr" >&2; echo "no window in 20 s" >&2; exit 1; }
    icon=$(xprop -id "$window" _NET_WM_ICON)
    for size in 32 16; do
        grep -q "Icon ($size x $size)" <<<"$icon" || { echo "no $size-pixel window icon" >&2; exit 1; }
    done
    kill -0 "$pid" || { echo "the program ended" >&2; exit 1; }
    kill "$pid"
    wait "$pid" || true
    if [ -s "$2/stderr" ]; then cat "$2/stderr" >&2; echo "the program complained" >&2; exit 1; fi
' check "$program" "$work" || fail "the installed program did not show its window"

step "apt purge, then autoremove: the machine as before"
apt-get purge -y -q wordrop >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt purge failed"; }
# What the checking tools merely recommend or suggest is not theirs to keep: they came without it.
apt-get autoremove --purge -y -q -o APT::AutoRemove::RecommendsImportant=false \
    -o APT::AutoRemove::SuggestsImportant=false >>"$work/purge.log" 2>&1 \
    || { cat "$work/purge.log"; fail "apt autoremove failed"; }
dpkg-query -W -f '${Package}\n' | sort >"$work/packages-after"
gone=$(comm -23 "$work/packages-before" "$work/packages-after")
[ -z "$gone" ] || fail "packages that were there before are gone: $gone"
# Autoremove keeps a package that another's dependency names as one alternative (fonts-liberation,
# for fontconfig-config's fonts), and a protected one (systemd, among the game's dependencies on
# Debian 13): installed automatically, as the check of the manual ones below shows, not the game's.
kept=$(comm -13 "$work/packages-before" "$work/packages-after" | tr '\n' ' ')
[ -z "$kept" ] || echo "left by autoremove, installed automatically: $kept"
[ "$(apt-mark showmanual | sort)" = "$(cat "$work/manual-before")" ] \
    || fail "the packages installed by hand differ from before"
! grep -qw wordrop <<<"$kept" || fail "wordrop is still installed"
ours >"$work/ours-after"
diff -u "$work/ours-before" "$work/ours-after" || fail "files of the game are left behind"
while read -r file; do
    [ ! -e "$file" ] || fail "$file is left behind"
done <"$work/files"
echo "check-installed: all good"

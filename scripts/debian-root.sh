#!/usr/bin/env bash
# Runs a command in a fresh Debian root: the committed HEAD of this repository in /src/main,
# ../shared in /src/shared, each --copy FILE in /src/, each --bind DIR of this machine at the same
# path in the root.
#
# Usage: scripts/debian-root.sh [--copy FILE]... [--bind DIR]... [--outside] SUITE COMMAND...
#   SUITE: a Debian suite (bookworm, trixie). COMMAND runs as root in /src/main, with no stdin;
#   with --outside, on this machine instead, where it is, with the root's path in DEBIAN_ROOT
#   (for a tool that enters the root itself).
#   DEBIAN_ROOT_PACKAGES: more packages for the root, besides git and ca-certificates.
# Needs root and mmdebstrap. The root is a minbase system made in a temporary directory, with
# /proc, /sys, /dev, /dev/pts and /dev/shm bound into it; whatever happens, everything is unmounted
# and the root removed at the end. The exit status is COMMAND's.
#
# The archive is the one this machine's apt uses (scripts/debian-archive.sh), or mmdebstrap's
# default where the machine has none.
set -euo pipefail
usage() { echo "usage: $0 [--copy FILE]... [--bind DIR]... [--outside] SUITE COMMAND..." >&2; exit 2; }

copies=()
binds=()
outside=0
while [ $# -gt 0 ]; do
    case $1 in
        --outside) outside=1; shift ;;
        --copy) [ $# -ge 2 ] || usage; copies+=("$(realpath "$2")"); shift 2 ;;
        --bind) [ $# -ge 2 ] || usage; binds+=("$(realpath "$2")"); shift 2 ;;
        --) shift; break ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -ge 2 ] || usage
suite=$1
shift
for file in "${copies[@]}"; do
    [ -e "$file" ] || { echo "debian-root: no such file: $file" >&2; exit 2; }
done
for dir in "${binds[@]}"; do
    [ -d "$dir" ] || { echo "debian-root: no such directory: $dir" >&2; exit 2; }
done
[ "$(id -u)" = 0 ] || { echo "debian-root: needs root" >&2; exit 2; }
command -v mmdebstrap >/dev/null || { echo "debian-root: mmdebstrap is not installed" >&2; exit 2; }

top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
head=$(git -C "$top" rev-parse HEAD)

. "$(dirname "$0")/debian-archive.sh"
mapfile -t mirrors < <(debian_archive "$suite")

include="git,ca-certificates"
extra=$(echo "${DEBIAN_ROOT_PACKAGES:-}" | tr -s ', \n\t' ',' | sed 's/^,//; s/,$//')
[ -n "$extra" ] && include+=",$extra"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/debian-root.XXXXXX")")
root=$work/root
mounted=()

cleanup() {
    local status=$?
    set +e
    trap '' INT TERM
    # Whatever the command left running in the root (an X server, a bus) holds its mounts.
    local link pid signal left
    for signal in TERM KILL; do
        left=0
        for link in /proc/[0-9]*/root; do
            pid=${link#/proc/}
            pid=${pid%/root}
            if [ "$(readlink "$link" 2>/dev/null)" = "$root" ]; then
                kill -s "$signal" "$pid" 2>/dev/null && left=1
            fi
        done
        [ "$left" = 0 ] && break
        sleep 1
    done
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" \
            || echo "debian-root: cannot unmount ${mounted[i]}" >&2
    done
    # Never remove through a mount that is still there: that would empty the host's /dev.
    if findmnt -rn -o TARGET | grep -q "^$work/"; then
        echo "debian-root: $root still has mounts; left in place" >&2
    else
        rm -rf --one-file-system "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The sources first, as they are now: making the root takes a while.
mkdir "$work/src"
git clone -q --no-checkout "$top" "$work/src/main"
git -C "$work/src/main" checkout -q --detach "$head"
if [ -d "$top/../shared" ]; then
    mkdir "$work/src/shared"
    cp -a "$top/../shared/." "$work/src/shared/"
fi
for file in "${copies[@]}"; do
    cp -a "$file" "$work/src/"
done

echo "debian-root: making a $suite root in $root" >&2
mmdebstrap --variant=minbase --mode=root --include="$include" --quiet \
    "$suite" "$root" "${mirrors[@]}"
mv "$work/src" "$root/src"

for dir in /proc /sys /dev /dev/pts /dev/shm "${binds[@]}"; do
    mkdir -p "$root$dir"
    mount --bind "$dir" "$root$dir"
    mounted+=("$root$dir")
done

status=0
if [ "$outside" = 1 ]; then
    DEBIAN_ROOT=$root "$@" </dev/null || status=$?
    exit "$status"
fi
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 CI="${CI:-}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c 'cd /src/main && exec "$@"' command "$@" </dev/null || status=$?
exit "$status"

#!/usr/bin/env bash
# Debian's own checks of a built package (tests/package/build.sh OUT), on this machine, as root,
# each in a fresh minbase system of SUITE made with mmdebstrap:
# - autopkgtest runs the package's debian/tests on it installed, in a fresh root
#   (scripts/debian-root.sh) entered by autopkgtest-virt-chroot: this machine runs no VMs or
#   containers, and autopkgtest-virt-unshare would need subordinate ids for root in /etc/subuid;
# - piuparts, from a tarball of its own, installs it with apt and purges it, then installs the
#   previous build (OUT/previous, as an archive of its own), upgrades to this one and purges, and
#   fails on anything left behind or changed.
#
# Usage: tests/package/check.sh SUITE OUT, from the checkout's top directory.
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 SUITE OUT" >&2; exit 2; }
suite=$1
out=$(realpath "$2")
fail() { echo "package check: $*" >&2; exit 1; }
step() { echo "== [${SECONDS}s] $*"; }
[ "$(id -u)" = 0 ] || fail "needs root"
deb=$(echo "$out"/current/wordrop_*_"$(dpkg --print-architecture)".deb)
[ -f "$deb" ] || fail "no package in $out/current"

. scripts/debian-archive.sh
mapfile -t archive < <(debian_archive "$suite")
step "autopkgtest $(basename "$deb") (debian/tests), on $suite"
status=0
rm -rf "$out/autopkgtest-$suite"
# The root's lists are gone (mmdebstrap cleans them): --apt-upgrade fetches them. autopkgtest
# makes an archive of the package inside with apt-ftparchive, from apt-utils.
DEBIAN_ROOT_PACKAGES=apt-utils bash scripts/debian-root.sh --outside "$suite" bash -c \
    'autopkgtest --apt-upgrade --output-dir "$1" "$2" "$3" -- chroot "$DEBIAN_ROOT"' autopkgtest \
    "$out/autopkgtest-$suite" "$deb" "$out/current/src" >"$out/autopkgtest-$suite.log" 2>&1 \
    || status=$?
cat "$out/autopkgtest-$suite/summary" 2>/dev/null || true
[ "$status" = 0 ] || { tail -n 60 "$out/autopkgtest-$suite.log"; fail "autopkgtest failed ($status)"; }

tarball=$out/$suite.tar.gz
step "A minbase $suite for piuparts"
mmdebstrap --variant=minbase --mode=root --quiet "$suite" "$tarball" "${archive[@]}"
step "piuparts $(basename "$deb"): install and purge, upgrade from the previous build and purge"
piuparts_options=()
if [ ${#archive[@]} -gt 0 ]; then
    # piuparts writes the chroot's sources itself: the main archive, then the others.
    piuparts_options+=(--mirror "$(awk '{ print $2 }' <<<"${archive[0]}") main")
    for line in "${archive[@]:1}"; do piuparts_options+=(--extra-repo "$line"); done
fi
previous=$(echo "$out"/previous/wordrop_*.deb)
if [ -f "$previous" ]; then
    (cd "$out/previous" && dpkg-scanpackages --multiversion . >Packages 2>/dev/null)
    piuparts_options+=(--extra-repo "deb [trusted=yes] file://$out/previous ./"
        --bindmount "$out/previous")
else
    echo "no previous build: install and purge only"
fi
# Debian 13's debconf leaves the directory that apt extracts templates into while it installs the
# dependencies (not the game: it has no maintainer scripts); Debian 12's piuparts does not know it.
piuparts_options+=(--ignore=/var/cache/debconf/tmp.ci/)
status=0
piuparts --basetgz "$tarball" --distribution "$suite" "${piuparts_options[@]}" \
    --logfile "$out/piuparts-$suite.log" "$deb" >/dev/null 2>&1 || status=$?
grep -E "INFO: (PASS|FAIL|SKIP|Can't test)" "$out/piuparts-$suite.log" | sed 's/^[0-9ms.]* INFO: //' || true
[ "$status" = 0 ] || { tail -n 80 "$out/piuparts-$suite.log"; fail "piuparts failed ($status)"; }
rm -f "$tarball"
echo "package check: $suite: autopkgtest and piuparts passed"

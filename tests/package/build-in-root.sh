#!/usr/bin/env bash
# In a fresh Debian root (scripts/debian-root.sh), as root: builds the game's .deb from this
# checkout with that release's own libraries, lints it with that release's lintian, takes the
# build's packages away again, and checks the .deb there as on any fresh machine
# (check-installed.sh).
#
# Usage: tests/package/build-in-root.sh, from the checkout's top directory.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== [${SECONDS}s] Building the package with debhelper, from debian/control's Build-Depends alone"
apt-get update -q >/dev/null
dpkg-query -W -f '${Package}\n' | sort >"$work/packages-fresh"
apt-get build-dep -y -q ./ >"$work/build-dep.log" 2>&1 \
    || { cat "$work/build-dep.log"; echo "build-in-root: cannot install the Build-Depends" >&2; exit 1; }
mkdir "$work/src"
git archive HEAD | tar -x -C "$work/src"
(cd "$work/src" && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) \
    || { cat "$work/build.log"; echo "build-in-root: dpkg-buildpackage failed" >&2; exit 1; }
deb=$(echo "$work"/wordrop_*_"$(dpkg --print-architecture)".deb)

echo "== [${SECONDS}s] lintian $(basename "$deb"), this release's"
apt-get install -y -q --no-install-recommends lintian >"$work/lintian-install.log" 2>&1 \
    || { cat "$work/lintian-install.log"; echo "build-in-root: cannot install lintian" >&2; exit 1; }
status=0
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$status" = 0 ] || { echo "build-in-root: lintian failed" >&2; exit 1; }

echo "== [${SECONDS}s] Taking the build's packages away again"
dpkg-query -W -f '${Package}\n' | sort | comm -13 "$work/packages-fresh" - >"$work/added"
apt-get purge -y -q $(cat "$work/added") >"$work/purge.log" 2>&1 \
    || { cat "$work/purge.log"; echo "build-in-root: cannot purge the build's packages" >&2; exit 1; }
tests/package/check-installed.sh "$deb"

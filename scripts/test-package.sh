#!/usr/bin/env bash
# The Debian package, from the committed HEAD: built here with dpkg-buildpackage and checked with
# lintian, then installed with apt, started on Xvfb and purged in fresh Debian roots
# (tests/package/check-installed.sh). A suite other than this machine's gets a .deb built in its
# own root, against its own libraries (tests/package/build-in-root.sh).
#
# Usage: scripts/test-package.sh [SUITE]... (default: bookworm trixie). The package is left in
# build-deb/. The roots need root: run by anyone else, the script asks sudo for them.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- bookworm trixie
bash scripts/install-deps.sh
as_root=()
if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null \
        || { echo "test-package: the fresh Debian roots need root, and sudo is not installed" >&2; exit 1; }
    as_root=(sudo)
fi

out=build-deb
rm -rf "$out"
mkdir -p "$out/src"
git archive HEAD | tar -x -C "$out/src"
echo "== [${SECONDS}s] dpkg-buildpackage -us -uc -b"
(cd "$out/src" && dpkg-buildpackage -us -uc -b -j"$(nproc)" >../build.log 2>&1) \
    || { tail -n 50 "$out/build.log"; echo "test-package: dpkg-buildpackage failed" >&2; exit 1; }
deb=$(echo "$out"/wordrop_*_"$(dpkg --print-architecture)".deb)
echo "== [${SECONDS}s] lintian $(basename "$deb")"
# Every tag from pedantic up is shown; an error or a warning fails. One that cannot be mended is
# overridden, with its reason, in debian/wordrop.lintian-overrides.
status=0
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$out/lintian.log" || true
[ "$status" = 0 ] || { echo "test-package: lintian failed" >&2; exit 1; }

host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
for suite in "$@"; do
    echo "== [${SECONDS}s] Debian $suite"
    if [ "$suite" = "$host" ]; then
        "${as_root[@]}" bash scripts/debian-root.sh --copy "$deb" "$suite" \
            tests/package/check-installed.sh "/src/$(basename "$deb")"
    else
        "${as_root[@]}" bash scripts/debian-root.sh "$suite" tests/package/build-in-root.sh
    fi
done
echo "test-package: all good"

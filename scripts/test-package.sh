#!/usr/bin/env bash
# The Debian package, from the committed HEAD, checked by Debian's own tools, for each SUITE:
# dpkg-buildpackage builds it and runs its offscreen suite (dh_auto_test), lintian lints it, and
# the Qt ABI pin is checked (tests/package/build.sh); then autopkgtest runs its debian/tests on it
# installed in a fresh root, and piuparts installs, upgrades from the previous build and purges it
# in another (tests/package/check.sh). This machine's release builds here, against the machine's
# own packages; another release builds in a fresh root of its own, from debian/control's
# Build-Depends alone, against its own libraries, linted by its own lintian.
#
# Usage: scripts/test-package.sh [SUITE]... (default: bookworm trixie). The packages and the
# tools' logs are left in build-deb/SUITE/. The roots need root: run by anyone else, the script
# asks sudo for them.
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

host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
for suite in "$@"; do
    # An absolute path: the root sees the directory at the same place, not under its /src/main.
    out=$PWD/build-deb/$suite
    echo "== [${SECONDS}s] Debian $suite: the build"
    if [ "$suite" = "$host" ]; then
        bash tests/package/build.sh "$out"
    else
        mkdir -p "$out"
        "${as_root[@]}" bash scripts/debian-root.sh --bind "$out" "$suite" \
            tests/package/build.sh --build-deps "$out"
    fi
    echo "== [${SECONDS}s] Debian $suite: autopkgtest and piuparts"
    "${as_root[@]}" bash tests/package/check.sh "$suite" "$out"
done
[ ${#as_root[@]} = 0 ] || sudo chown -R "$(id -u):$(id -g)" build-deb
echo "test-package: all good ($SECONDS s)"

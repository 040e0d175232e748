#!/usr/bin/env bash
# Builds the game's .deb from the committed HEAD with dpkg-buildpackage into OUT/current (its
# offscreen suite run by dh_auto_test), lints it with this release's lintian, checks that it
# depends on the exact Qt ABI where, and only where, the build used Qt's private headers; then
# builds the previous commit's package, without its tests, into OUT/previous for piuparts'
# upgrade test (tests/package/check.sh).
#
# Usage: tests/package/build.sh [--build-deps] OUT, from the checkout's top directory.
#   --build-deps: first installs debian/control's Build-Depends and lintian with apt (as root, in
#   a fresh root), so that the build shows them to be enough.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
build_deps=0
[ "${1:-}" != --build-deps ] || { build_deps=1; shift; }
[ $# = 1 ] || { echo "usage: $0 [--build-deps] OUT" >&2; exit 2; }
out=$(realpath -m "$1")
fail() { echo "package build: $*" >&2; exit 1; }
step() { echo "== [${SECONDS}s] $*"; }
rm -rf "$out/current" "$out/previous"
mkdir -p "$out/current/src"
git archive HEAD | tar -x -C "$out/current/src"

if [ "$build_deps" = 1 ]; then
    step "apt-get build-dep, from debian/control's Build-Depends alone; lintian"
    apt-get update -q >/dev/null
    (cd "$out/current/src" && apt-get build-dep -y -q ./ && apt-get install -y -q --no-install-recommends lintian) \
        >"$out/build-deps.log" 2>&1 || { cat "$out/build-deps.log"; fail "cannot install the Build-Depends"; }
fi

step "dpkg-buildpackage -us -uc -b, its suite run by dh_auto_test"
(cd "$out/current/src" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$out/current/build.log" 2>&1 \
    || { tail -n 60 "$out/current/build.log"; fail "dpkg-buildpackage failed"; }
sed -n '/tests passed/p; /^Total Test time/p' "$out/current/build.log"
deb=$(echo "$out"/current/wordrop_*_"$(dpkg --print-architecture)".deb)

step "lintian $(basename "$deb"), this release's"
# Every tag from pedantic up is shown; an error or a warning fails. One that cannot be mended is
# overridden, with its reason, in debian/wordrop.lintian-overrides.
status=0
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$out/current/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$out/current/lintian.log" || true
[ "$status" = 0 ] || fail "lintian failed"

step "The Qt ABI: pinned where the build used Qt's private headers (Qt before 6.8)"
qt=$(dpkg-query -W -f '${Version}' qt6-base-dev | sed 's/[+~-].*//')
depends=$(dpkg-deb -f "$deb" Depends)
private=0
grep -q "/QtGui/$qt\"\\|/QtGui/$qt " "$out"/current/src/obj-*/compile_commands.json && private=1
if dpkg --compare-versions "$qt" lt 6.8; then
    [ "$private" = 1 ] || fail "Qt $qt: the build did not use the private headers it needs"
    grep -Eq "(^|, )qt6-base(-private)?-abi \\(= $qt\\)(,|$)" <<<"$depends" \
        || fail "Qt $qt's private headers used, but no pin on its ABI: $depends"
    echo "Qt $qt, private headers used: $(grep -Eo "qt6-base(-private)?-abi \\(= $qt\\)" <<<"$depends")"
else
    [ "$private" = 0 ] || fail "Qt $qt: the build used Qt's private headers"
    ! grep -q -- '-abi (' <<<"$depends" || fail "Qt $qt: no private headers, yet an ABI pin: $depends"
    echo "Qt $qt: no private headers, no ABI pin"
fi
echo "Depends: $depends"

previous=$(git rev-parse -q --verify 'HEAD^' || true)
if [ -z "$previous" ] || ! git cat-file -e "$previous:debian/control" 2>/dev/null; then
    echo "package build: no previous commit with a package: no upgrade to test"
    exit 0
fi
step "The previous commit's package ($(git rev-parse --short "$previous")), for the upgrade test"
mkdir -p "$out/previous/src"
git archive "$previous" | tar -x -C "$out/previous/src"
if [ "$build_deps" = 1 ]; then
    (cd "$out/previous/src" && apt-get build-dep -y -q -P nocheck ./) >>"$out/build-deps.log" 2>&1 \
        || { cat "$out/build-deps.log"; fail "cannot install the previous Build-Depends"; }
fi
(cd "$out/previous/src" && DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
    dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$out/previous/build.log" 2>&1 \
    || { tail -n 60 "$out/previous/build.log"; fail "the previous package did not build"; }
rm -rf "$out/previous/src"
ls "$out"/previous/*.deb

#!/usr/bin/env bash
# What the README's commands and the Debian package cost a new player to install: on a fresh
# minbase root of each SUITE with git and sudo, as the new player's in CI (scripts/test-play.sh),
# the packages apt installs, what it fetches and the disk space it reports, from apt's own summary
# lines, for
#   - the play command: scripts/install-deps.sh build run, as scripts/play.sh runs it;
#   - the test command: scripts/install-deps.sh, what it adds after the play command;
#   - the Debian package alone, in a second fresh root: apt-get install ./wordrop_*.deb, which
#     installs what docs/packaging.md's apt install does, the package built in the first root
#     (without its tests, which change none of the files it writes).
# It prints a table row for each, the files dpkg-buildpackage writes beside the source, where the
# installed program is and whether root's PATH finds it, and whether apt-get build-dep asks
# before it installs.
#
# Usage: scripts/install-cost.sh [SUITE]... (default: bookworm trixie). Needs root. Takes the
# committed HEAD, as scripts/debian-root.sh does; leaves apt's logs in build-cost/SUITE/.
set -euo pipefail
cd "$(dirname "$0")/.."

# apt-get's summary of one install, from its log: LABEL LOG. "Need to get 106 MB/106 MB" is what
# is fetched of what the packages weigh, a local .deb not among them.
summary()
{
    local packages fetch disk
    packages=$(sed -n 's/^[0-9]* upgraded, \([0-9]*\) newly installed.*/\1/p' "$2" | tail -n 1)
    fetch=$(sed -n 's/^Need to get \([^/]*\).* of archives\.$/\1/p' "$2" | tail -n 1)
    disk=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\.$/\1/p' "$2" \
        | tail -n 1)
    echo "| $suite | $1 | ${packages:-0} | ${fetch:-0 B} | ${disk:-0 B} |"
}

# The sum of the rows given, in apt's units (powers of 1000): ROW... on stdin.
total()
{
    awk -F ' [|] ' -v label="$1" -v suite="$suite" '
        function bytes(s,  n, u) { n = s + 0; u = s; sub(/^[0-9.]+ */, "", u)
            gsub(/[| ]/, "", u)
            return n * (u == "kB" ? 1e3 : u == "MB" ? 1e6 : u == "GB" ? 1e9 : 1) }
        { p += $3; f += bytes($4); d += bytes($5) }
        END { printf "| %s | %s | %d | %.0f MB | %.0f MB |\n", suite, label, p, f / 1e6, d / 1e6 }'
}

# In the first root: the play command's packages, then the test command's, then the package built.
if [ "${1:-}" = --in-root-build ]; then
    suite=$2 out=$3
    bash scripts/install-deps.sh build run >"$out/play.log" 2>&1 || { cat "$out/play.log"; exit 1; }
    bash scripts/install-deps.sh >"$out/test.log" 2>&1 || { cat "$out/test.log"; exit 1; }
    summary "play command (\`[build]\`, \`[run]\`)" "$out/play.log" >"$out/rows"
    summary "test command, after the play command (\`[test]\`)" "$out/test.log" >>"$out/rows"
    mkdir -p /build/wordrop
    git archive HEAD | tar -x -C /build/wordrop
    (cd /build/wordrop && apt-get build-dep -y -q ./ \
        && DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck dpkg-buildpackage -us -uc -b) \
        >"$out/build.log" 2>&1 || { tail -n 60 "$out/build.log"; exit 1; }
    ls -1 /build | grep -vx wordrop >"$out/written"
    cp /build/wordrop_*.deb "$out/"
    exit 0
fi

# In the second root: the package alone, where it lands, and build-dep's question.
if [ "${1:-}" = --in-root-package ]; then
    suite=$2 out=$3
    apt-get update -q >/dev/null
    deb=$(echo /src/wordrop_*.deb)
    # What apt install does, with the package's Recommends; apt-get for the summary's words, which
    # apt changes from release to release.
    (cd /src && apt-get install -y "./$(basename "$deb")") >"$out/package.log" 2>&1 \
        || { cat "$out/package.log"; exit 1; }
    summary "the Debian package alone (\`apt-get install ./$(basename "$deb")\`)" "$out/package.log" >>"$out/rows"
    {
        echo "program: $(dpkg -L wordrop | grep -E '^/usr/(games|bin)/' | tr '\n' ' ')"
        echo "root's PATH ($PATH) finds: $(command -v wordrop || echo nothing)"
        echo "a user's PATH finds: $(runuser -u nobody -- env -i \
            PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
            sh -c 'command -v wordrop' || echo nothing)"
        echo "menu: $(grep -h '^Categories=' /usr/share/applications/*.desktop)"
    } >"$out/where"
    # Without -y, with nothing to answer on: a question reads the end of its input and apt stops.
    status=0
    apt-get build-dep ./ </dev/null >"$out/build-dep.log" 2>&1 || status=$?
    if grep -q 'Do you want to continue?' "$out/build-dep.log"; then
        echo "apt-get build-dep ./ asks: $(grep -o 'Do you want to continue? \[[^]]*\]' \
            "$out/build-dep.log" | head -n 1) (exit status $status without an answer)" >"$out/asks"
    else
        echo "apt-get build-dep ./ asks nothing (exit status $status)" >"$out/asks"
    fi
    exit 0
fi

[ "$(id -u)" = 0 ] || { echo "install-cost: needs root (fresh Debian roots)" >&2; exit 2; }
[ $# -gt 0 ] || set -- bookworm trixie
for suite in "$@"; do
    out=$PWD/build-cost/$suite
    rm -rf "$out"
    mkdir -p "$out"
    DEBIAN_ROOT_PACKAGES=sudo bash scripts/debian-root.sh --bind "$out" "$suite" \
        bash scripts/install-cost.sh --in-root-build "$suite" "$out"
    DEBIAN_ROOT_PACKAGES=sudo bash scripts/debian-root.sh --bind "$out" --copy "$(echo "$out"/wordrop_*.deb)" \
        "$suite" bash scripts/install-cost.sh --in-root-package "$suite" "$out"
    echo "== Debian $suite, at $(git rev-parse --short HEAD)"
    echo "| Debian | What is installed | Packages | To fetch | On disk |"
    echo "|---|---|---:|---:|---:|"
    head -n 2 "$out/rows"
    head -n 2 "$out/rows" | total "both commands: the whole of \`packages.txt\`"
    tail -n 1 "$out/rows"
    echo "dpkg-buildpackage -us -uc -b writes beside the source: $(tr '\n' ' ' <"$out/written")"
    cat "$out/where" "$out/asks"
    echo "(apt's logs: $out)"
done

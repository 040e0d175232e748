#!/usr/bin/env bash
# Installs whatever packages.txt lists that this machine lacks, from the sections named (build,
# run, test), or from all of them; a section's part for one release ([test:trixie]) only on that
# release. Usage: scripts/install-deps.sh [SECTION]...
# As root it runs apt-get itself; as anyone else it asks sudo for apt-get and nothing more.
set -euo pipefail
cd "$(dirname "$0")/.."
sections=" $* "
known=$(sed -n 's/^\[\([a-z]*\)\(:[a-z]*\)\{0,1\}\][[:space:]]*$/\1/p' packages.txt | sort -u)
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
for s in "$@"; do
    grep -qx "$s" <<<"$known" || { echo "install-deps: no section [$s] in packages.txt" >&2; exit 2; }
done
mapfile -t wanted < <(awk -v want="$sections" -v release="$release" '
    /^\[[a-z]+(:[a-z]+)?\][[:space:]]*$/ {
        section = substr($1, 2, length($1) - 2)
        only = ""
        if (split(section, parts, ":") == 2) { section = parts[1]; only = parts[2] }
        next
    }
    /^[[:space:]]*(#|$)/ { next }
    only != "" && only != release { next }
    want ~ /^ *$/ || index(want, " " section " ") { print $1 }' packages.txt)
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: these packages are missing and sudo is not installed; as root, run:" >&2
        echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "install-deps: running apt-get through sudo"
    as_root=(sudo)
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Runs a command under KDE Plasma's Qt platform theme with one of Plasma's colour schemes, applied
# as Plasma's colour settings apply one: the scheme's colours copied into kdeglobals. The
# configuration is a folder of the run's own: nothing of the user's is read or written.
# Usage: with-plasma-scheme.sh SCHEME COMMAND... (SCHEME: BreezeDark, say)
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 SCHEME COMMAND..." >&2; exit 2; }
scheme=/usr/share/color-schemes/$1.colors
[ -f "$scheme" ] || { echo "with-plasma-scheme: no colour scheme $1 ($scheme)" >&2; exit 1; }
shift
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cp "$scheme" "$workdir/kdeglobals"
export XDG_CONFIG_HOME=$workdir XDG_CACHE_HOME=$workdir/cache XDG_DATA_HOME=$workdir/data
export QT_QPA_PLATFORMTHEME=kde
"$@"

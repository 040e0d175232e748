#!/usr/bin/env bash
# Runs a command with Xft.dpi set in the X server's resources, as a desktop's scaling setting
# does: with-xft-dpi.sh DPI COMMAND... (on the X server of with-xvfb.sh).
# The server forgets its resources when its last client leaves, so a client stays connected; the
# resources read back after they are set show that it is.
set -euo pipefail
dpi=$1
shift
xprop -root -spy >/dev/null 2>&1 &
holder=$!
trap 'kill "$holder" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi
"
    xprop -root RESOURCE_MANAGER | grep -q "Xft.dpi:.t$dpi" && break
    sleep 0.1
done
xprop -root RESOURCE_MANAGER | grep -q "Xft.dpi:.t$dpi" \
    || { echo "with-xft-dpi: the resources do not hold Xft.dpi" >&2; exit 1; }
"$@"

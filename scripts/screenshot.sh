#!/usr/bin/env bash
# Makes docs/wordrop.png, the README's picture of the window: a game in progress, painted on a
# private Xvfb at 96 dots per inch. With --dark, docs/wordrop-dark.png: the same game under a
# desktop's dark scheme, GNOME's Adwaita dark through Qt's GTK 3 platform theme
# (qt6-gtk-platformtheme, of packages.txt's [test]).
# Usage: scripts/screenshot.sh [--dark] [BUILD_DIR] (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
picture=docs/wordrop.png
scheme=()
if [ "${1:-}" = --dark ]; then
    picture=docs/wordrop-dark.png
    scheme=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
    shift
fi
build=${1:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target wordrop_screenshot
mkdir -p docs
env "${scheme[@]}" tests/x11/with-xvfb.sh "$build/tests/wordrop_screenshot" "$picture"
echo "wrote $picture"

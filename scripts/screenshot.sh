#!/usr/bin/env bash
# Makes docs/wordrop.png, the README's picture of the window: a game in progress, painted on a
# private Xvfb at 96 dots per inch. Usage: scripts/screenshot.sh [BUILD_DIR] (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target wordrop_screenshot
mkdir -p docs
tests/x11/with-xvfb.sh "$build/tests/wordrop_screenshot" docs/wordrop.png
echo "wrote docs/wordrop.png"

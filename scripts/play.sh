#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: the program alone, from the [build]
# and [run] sections of packages.txt, in build-play/ (the test command's build/ keeps its tests).
#
# Usage: scripts/play.sh [ARGS...] (ARGS go to the program)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build run
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build-play --target wordrop
exec build-play/wordrop "$@"

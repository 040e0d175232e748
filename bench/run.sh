#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ and runs them all: the game against its baseline (the same
# window with no game in it) on a private Xvfb, then the game's own work with Google Benchmark on
# the offscreen platform. Prints one table; the README shows the latest.
#
#   bash bench/run.sh [PAIRS]    PAIRS: alternating start-up pairs timed (default 201)
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-201}
out=build-bench
bin=$out/bench

rows=$(mktemp)
log=$(mktemp)
trap 'rm -f "$rows" "$log"' EXIT

# Quiet while it works; the whole output when it does not.
{ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDROP_BENCH=ON &&
  cmake --build "$out" -j "$(nproc)" --target wordrop_firstpaint wordrop_baseline \
      wordrop_samewindow wordrop_benchgame; } >"$log" 2>&1 || { cat "$log" >&2; exit 1; }

# The comparison means something only while the baseline shows the game's window.
QT_QPA_PLATFORM=offscreen "$bin/wordrop_samewindow" 2>"$log" || { cat "$log" >&2; exit 1; }
tests/x11/with-xvfb.sh python3 bench/measure.py window "$bin/wordrop_firstpaint" \
    "$bin/wordrop_baseline" "$pairs" >>"$rows" 2>"$log" || { cat "$log" >&2; exit 1; }
QT_QPA_PLATFORM=offscreen "$bin/wordrop_benchgame" --benchmark_format=json \
    --benchmark_out="$out/benchgame.json" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
python3 bench/measure.py logic "$out/benchgame.json" >>"$rows"

echo
python3 bench/measure.py table <"$rows" | tee "$out/bench-table.md"

#!/usr/bin/env bash
# Times a long Ctrl+V into the guess box (the paste and the paint that shows it), then a key and an
# idle blink with the text in the box, against the same into a plain QLineEdit as Qt ships it and
# into one with no length limit, in the same run, and prints the ratios.
#
#   bash bench/paste.sh [BUILD_DIR]    (default build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-bench}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
{ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDROP_BENCH=ON &&
  cmake --build "$out" -j "$(nproc)" --target wordrop_benchpaste; } >"$log" 2>&1 ||
    { cat "$log" >&2; exit 1; }
QT_QPA_PLATFORM=offscreen "$out/bench/wordrop_benchpaste" --benchmark_format=json \
    --benchmark_out="$out/benchpaste.json" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
python3 - "$out/benchpaste.json" <<'PY'
import json, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"]
median = {}
for b in runs:
    who, marks, length, step = b["run_name"].split("/")[:4]
    median[(who, step, marks, length)] = (b["real_time"], b.get("kept", 0))
steps = {"0": "paste shown", "1": "then a key shown", "2": "then an idle blink"}
print("| Pasted | Timed | Game, ms | Kept | Plain QLineEdit, ms | Kept | Ratio "
      "| Unlimited QLineEdit, ms | Kept | Ratio |")
print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|")
number = lambda name: int(name.split(":")[1])
for (who, step, marks, length), (ms, kept) in sorted(
        median.items(), key=lambda row: tuple(number(part) for part in row[0][1:])):
    if who != "game":
        continue
    base, base_kept = median[("baseline", step, marks, length)]
    whole, whole_kept = median[("unlimited", step, marks, length)]
    what = ("combining marks" if marks.endswith("1") else "letters") + ", " + length.split(":")[1]
    print(f"| {what} | {steps[step.split(':')[1]]} | {ms:.1f} | {kept:.0f} | {base:.1f} "
          f"| {base_kept:.0f} | {ms / base:.2f} | {whole:.1f} | {whole_kept:.0f} "
          f"| {ms / whole:.3f} |")
PY

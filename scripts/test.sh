#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test: the release build, a bounded run
# of the fuzz target, then the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Every build here fails on a compiler warning.
#
# Usage: scripts/test.sh [--release-only]
#   --release-only: the release build and its suite alone (for a second Debian release, where the
#   fuzz and sanitizer stages would only repeat what the first one showed).
set -euo pipefail
cd "$(dirname "$0")/.."
release_only=0
case ${1:-} in
    "") ;;
    --release-only) release_only=1 ;;
    *) echo "usage: $0 [--release-only]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh
jobs=$(nproc)
strict=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON

# The benchmarks are built here too (not run: bench/run.sh does that), and their baseline checked.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDROP_BENCH=ON "$strict"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
[ "$release_only" = 1 ] && exit 0

# The window's fuzz target, built with clang: a bounded run from the committed corpus. New inputs
# go to build-fuzz/corpus, a crash or broken invariant to build-fuzz/crash-*.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DWORDROP_FUZZ=ON -DBUILD_TESTING=OFF "$strict"
cmake --build build-fuzz -j "$jobs" --target fuzz_window
mkdir -p build-fuzz/corpus
QT_QPA_PLATFORM=offscreen \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build-fuzz/fuzz/fuzz_window -max_total_time=60 -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/ build-fuzz/corpus fuzz/corpus

# Last, so that the run ends on the suite's summary.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWORDROP_SANITIZE=ON "$strict"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

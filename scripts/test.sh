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

# Whatever the command starts from here on is given a home of the command's own, in place of the
# user's, and the user's desktop session is out of reach (no display, no session bus): every test
# runs with a home and a session bus of its own besides (tests/with-own-session.sh). At the end the
# command's home must be as it was, empty: whatever would have written in the user's home shows
# there (tests/home-unchanged.sh).
stand_in=$(mktemp -d)
trap 'rm -rf "$stand_in"' EXIT
export HOME=$stand_in/home
mkdir "$HOME"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
bash tests/home-unchanged.sh start "$stand_in/home.before"
home_unchanged() { bash tests/home-unchanged.sh check "$stand_in/home.before"; }

# The benchmarks are built here too (not run: bench/run.sh does that), and their baseline checked.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDROP_BENCH=ON "$strict"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
if [ "$release_only" = 1 ]; then
    home_unchanged
    exit 0
fi

# The window's fuzz target, built with clang: every committed input replayed, then a bounded run
# from them (new inputs go to build-fuzz/corpus). A crash or a broken invariant prints the input
# and the one command that replays it; its fix adds the input to fuzz/corpus.
fuzz_configure=(cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug
    -DCMAKE_CXX_COMPILER=clang++ -DWORDROP_FUZZ=ON -DBUILD_TESTING=OFF "$strict")
fuzz_env=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    LSAN_OPTIONS=suppressions=fuzz/lsan.supp:print_suppressions=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
# fuzz PLATFORM ARGS...: runs the target on PLATFORM, offscreen or x11 (a private Xvfb, which has
# the X11 selection that the guess box's selection and middle clicks use, and runs the target some
# four times slower); on a failure, shows the input that failed.
fuzz()
{
    local platform=(env QT_QPA_PLATFORM=offscreen)
    [ "$1" = x11 ] && platform=(tests/x11/with-xvfb.sh env)
    shift
    rm -f build-fuzz/crash-* build-fuzz/leak-* build-fuzz/timeout-* build-fuzz/oom-*
    if tests/with-own-session.sh "${platform[@]}" "${fuzz_env[@]}" build-fuzz/fuzz/fuzz_window \
        -timeout=30 -rss_limit_mb=4096 \
        -artifact_prefix=build-fuzz/ "$@" >build-fuzz/fuzz.log 2>&1; then
        tail -n 12 build-fuzz/fuzz.log
        return 0
    fi
    cat build-fuzz/fuzz.log >&2
    # A replayed file fails as itself; a fuzzing run leaves what failed behind as an artifact.
    local failed=() input
    for input in build-fuzz/crash-* build-fuzz/leak-* build-fuzz/timeout-* build-fuzz/oom-*; do
        [ -f "$input" ] && failed+=("$input")
    done
    [ ${#failed[@]} -gt 0 ] || failed=("$(sed -n 's/^Running: //p' build-fuzz/fuzz.log | tail -n 1)")
    for input in "${failed[@]}"; do
        echo "fuzz: the game failed on this input (base64):" >&2
        base64 -w0 "$input" >&2
        echo >&2
        echo "fuzz: to replay it, from a checkout:" >&2
        echo "${fuzz_configure[*]} && cmake --build build-fuzz --target fuzz_window &&" \
            "echo $(base64 -w0 "$input") | base64 -d >fuzz-input &&" \
            "${platform[*]} ${fuzz_env[*]} build-fuzz/fuzz/fuzz_window fuzz-input" >&2
    done
    return 1
}
"${fuzz_configure[@]}"
cmake --build build-fuzz -j "$jobs" --target fuzz_window
mkdir -p build-fuzz/corpus
# Every input replayed on Xvfb too, where the X11 selection exists; the minute offscreen, where
# the target runs fastest.
fuzz offscreen fuzz/corpus/*
fuzz x11 fuzz/corpus/*
fuzz offscreen -max_total_time=60 -print_final_stats=1 build-fuzz/corpus fuzz/corpus

# Last, so that the run ends on the suite's summary.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWORDROP_SANITIZE=ON "$strict"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
home_unchanged

#!/usr/bin/env bash
# The test command's check that it leaves a home as it found it (scripts/test.sh):
#   tests/home-unchanged.sh start STATE   takes a home's snapshot into the file STATE
#   tests/home-unchanged.sh check STATE   fails, naming what changed, unless the home is the same
# The home is $HOME; the snapshot is every path in it with its type, size and modification time,
# so that a file written, made or removed shows (a directory's time changes with its entries).
set -euo pipefail
snapshot()
{
    find "$HOME" -mindepth 1 -printf '%y %s %T@ %P\n' | LC_ALL=C sort
}
case ${1:-}:${2:-} in
    start:?*)
        snapshot >"$2"
        ;;
    check:?*)
        changes=$(snapshot | diff "$2" - | grep '^[<>]' || true)
        if [ -z "$changes" ]; then
            echo "home-unchanged: the test command left its home ($HOME) as it found it"
            exit 0
        fi
        echo "home-unchanged: the test command changed its home ($HOME) (< before, > after):" >&2
        head -n 50 <<<"$changes" >&2
        exit 1
        ;;
    *)
        echo "usage: $0 start|check STATE" >&2
        exit 2
        ;;
esac

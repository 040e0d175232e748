#!/usr/bin/env bash
# Debian 13 in one fresh root (scripts/test-play.sh): first the README's play command as a new
# player runs it, then, once its window has shown, the test command's release stage as root
# (its packages, its Qt, compilers and validators). The fuzz and sanitizer stages run on the
# machine's own release alone. Needs root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/test-play.sh trixie bash scripts/test.sh --release-only

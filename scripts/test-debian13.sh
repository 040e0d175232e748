#!/usr/bin/env bash
# The test command's release stage on Debian 13, in a fresh root (scripts/debian-root.sh): its
# packages, its Qt, compilers and validators. The fuzz and sanitizer stages run on the machine's
# own release alone. Needs root; installs mmdebstrap where it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
exec bash scripts/debian-root.sh trixie bash scripts/test.sh --release-only

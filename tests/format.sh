#!/usr/bin/env bash
# Fails when a tracked C++ file is not in the house format (.clang-format), and says where.
#   format.sh CLANG_FORMAT SOURCE_DIR
# The format is clang-format 14's; other releases lay out some lines differently, so another one
# is refused (tests/CMakeLists.txt adds this check only where clang-format 14 is).
set -euo pipefail
version=$("$1" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
if [ "$version" != 14 ]; then
    echo "format.sh: $1 is clang-format $version, not 14: the format cannot be checked with it" >&2
    exit 2
fi
cd "$2"
git ls-files -z '*.cpp' '*.h' | xargs -0 "$1" --dry-run -Werror

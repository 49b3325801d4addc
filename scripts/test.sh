#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test: the whole suite once under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a
# bounded time. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bagimliliklar.sh test

# The tree stays formatted with the one .clang-format.
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror 2>/tmp/dotezmar-bicim.$$; then
    head -n 40 /tmp/dotezmar-bicim.$$ >&2
    rm -f /tmp/dotezmar-bicim.$$
    echo "Not formatted: run clang-format -i on the files above." >&2
    exit 1
fi
rm -f /tmp/dotezmar-bicim.$$
export DOTEZMAR_TEST_PG="$(scripts/postgresql.sh)"

cmake --preset test
cmake --build --preset test
ctest --preset test

cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz

#!/usr/bin/env bash
# Builds the board's fuzz target with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# it from the committed seed corpus for the given number of seconds (60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)" --target board-fuzz
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# New inputs go to a scratch folder; the committed seeds are only read.
build-fuzz/tests/fuzz/board-fuzz -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    "$found" tests/fuzz/corpus
